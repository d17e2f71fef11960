// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OwnVoice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace {

const auto HandOverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Qt posts a widget's repaint with Qt::LowEventPriority.
constexpr int AfterRepaintPriority = Qt::LowEventPriority - 1;

} // namespace

TOwnVoice::TOwnVoice(SpeechThread::EngineMaker make, QObject* parent)
    : QObject(parent), make_(std::move(make)) {
    // Counted from SwitchOn, so the time until the first paint is part of the wait.
    waitLimit_.setSingleShot(true);
    connect(&waitLimit_, &QTimer::timeout, this, &TOwnVoice::EndWait);
}

TOwnVoice::~TOwnVoice() = default;

void TOwnVoice::SwitchOn(QWidget& firstPainted, SpeechRate rate) {
    if (on_) {
        return;
    }
    on_ = true;
    rate_ = rate;
    waiting_ = true;
    waitLimit_.start(WaitMs);
    firstPainted.installEventFilter(this);
}

// False until VoicesKnown has stored the voices, even after the wait has timed out.
bool TOwnVoice::CanSay(LanguageId language) const {
    return on_ && voices_ && voices_->Has(language);
}

bool TOwnVoice::Waiting() const {
    return on_ && waiting_;
}

void TOwnVoice::Say(LanguageId language, const QString& text) {
    if (!thread_ || hushed_ || !CanSay(language)) {
        return;
    }
    // One queued event serves several calls: two texts given before it arrives post it once, and
    // only the second is spoken.
    const bool posted = pending_.has_value();
    pending_.emplace(language, text.toStdString());
    if (!posted) {
        QCoreApplication::postEvent(this, new QEvent(HandOverEvent), AfterRepaintPriority);
    }
}

void TOwnVoice::Hush() {
    // After LetFinish this does nothing and leaves hushed_ unset; otherwise the first call sets
    // it, and Say refuses from then on.
    if (letFinish_ || std::exchange(hushed_, true)) {
        return;
    }
    // A hand-over event still queued then finds nothing to say.
    pending_.reset();
    if (thread_) {
        thread_->Cancel();
    }
}

void TOwnVoice::LetFinish() {
    // Remembered as well, since Connect may not have made the thread yet; it passes the wish on.
    letFinish_ = true;
    if (thread_) {
        thread_->LetFinish();
    }
}

bool TOwnVoice::event(QEvent* event) {
    if (event->type() != HandOverEvent) {
        return QObject::event(event);
    }
    if (pending_ && thread_) {
        thread_->Say(pending_->first, std::move(pending_->second));
    }
    pending_.reset();
    return true;
}

bool TOwnVoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Once this paint is done.
        QMetaObject::invokeMethod(this, &TOwnVoice::Connect, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TOwnVoice::Connect() {
    if (thread_) {
        return;
    }
    // The answer comes on the speech thread and is taken up on this one.
    thread_ = std::make_unique<SpeechThread>(
        make_,
        [this](const SpeechVoices& voices) {
            // The voices are captured by value because the queued call runs after this callback
            // may have returned.
            QMetaObject::invokeMethod(
                this, [this, voices] { VoicesKnown(voices); }, Qt::QueuedConnection);
        },
        rate_);
    if (letFinish_) {
        thread_->LetFinish();
    }
}

void TOwnVoice::VoicesKnown(const SpeechVoices& voices) {
    // Stored before EndWait, so that a slot on WaitOver already gets a true CanSay. Lateness is
    // also read first, because EndWait clears waiting_.
    voices_ = voices;
    const bool late = !waiting_;
    EndWait();
    if (late) {
        emit VoicesLate();
    }
}

void TOwnVoice::EndWait() {
    waitLimit_.stop();
    // Timer and voices both end here, but WaitOver goes out once: voices after 2000 ms give
    // WaitOver alone, after 6000 ms WaitOver at 5000 and then VoicesLate.
    if (std::exchange(waiting_, false)) {
        emit WaitOver();
    }
}
