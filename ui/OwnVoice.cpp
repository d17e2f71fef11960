// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OwnVoice.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <utility>

TOwnVoice::TOwnVoice(SpeechThread::EngineMaker make, QObject* parent)
    : QObject(parent), make_(std::move(make)) {
    waitLimit_.setSingleShot(true);
    connect(&waitLimit_, &QTimer::timeout, this, &TOwnVoice::EndWait);
}

TOwnVoice::~TOwnVoice() = default;

void TOwnVoice::SwitchOn(QWidget& firstPainted) {
    if (on_) {
        return;
    }
    on_ = true;
    waiting_ = true;
    waitLimit_.start(WaitMs);
    firstPainted.installEventFilter(this);
}

bool TOwnVoice::CanSay(LanguageId language) const {
    return on_ && voices_ && voices_->Has(language);
}

bool TOwnVoice::Waiting() const {
    return on_ && waiting_;
}

void TOwnVoice::Say(LanguageId language, const QString& text) {
    if (thread_ && CanSay(language)) {
        thread_->Say(language, text.toStdString());
    }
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
    thread_ = std::make_unique<SpeechThread>(make_, [this](const SpeechVoices& voices) {
        QMetaObject::invokeMethod(
            this, [this, voices] { VoicesKnown(voices); }, Qt::QueuedConnection);
    });
}

void TOwnVoice::VoicesKnown(const SpeechVoices& voices) {
    voices_ = voices;
    EndWait();
}

void TOwnVoice::EndWait() {
    waitLimit_.stop();
    if (std::exchange(waiting_, false)) {
        emit WaitOver();
    }
}
