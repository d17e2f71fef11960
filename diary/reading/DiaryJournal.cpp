// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/reading/DiaryJournal.h"

#include "journal/JournalFile.h"
#include "journal/Utf8Path.h"

#include <QFileInfo>

#include <chrono>
#include <utility>

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The search goes on behind the inserted text, so a replacement that contains the searched text,
// as "aa" for "a", does not loop for ever. An empty search text would match everywhere and is
// refused.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

DiaryJournal::DiaryJournal(std::string path, JournalAccess access, int busyTimeoutMs)
    : path_(std::move(path)), access_(access), busyTimeoutMs_(busyTimeoutMs) {}

DiaryJournal::~DiaryJournal() = default;

bool DiaryJournal::IsReady() const {
    return journal_ && journal_->State() == JournalState::Ready;
}

Journal* DiaryJournal::Ready() {
    return IsReady() ? journal_.get() : nullptr;
}

// An open journal answers first, then the state kept by Release, then a copy under way. With none
// of these, an error from the last copy means Unavailable, and no error means Missing.
JournalState DiaryJournal::State() const {
    if (journal_) {
        return journal_->State();
    }
    if (released_.State) {
        return *released_.State;
    }
    if (Copying()) {
        return JournalState::Busy;
    }
    return copyError_.empty() ? JournalState::Missing : JournalState::Unavailable;
}

std::string DiaryJournal::Message() const {
    if (!journal_) {
        return released_.State ? released_.Message : copyError_;
    }
    std::string message = journal_->Message();
    if (copy_) {
        // The journal knows only the path of the copy, so its message is put in terms of the file
        // the user chose.
        Replace(message, Utf8FromPath(copy_->File()), path_);
    }
    return message;
}

bool DiaryJournal::NeedsCopy() const {
    const QString path = FromUtf8(path_);
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    // An immutable reader writes nothing beside the file, so only a log it would not read calls
    // for a copy. Other access needs both the file and its folder to be writable.
    if (access_ == JournalAccess::Immutable) {
        return HoldsALog(PathFromUtf8(path_));
    }
    // SQLite would make its log and index beside the file, with the file's own mode.
    return !QFileInfo(path).isWritable() || !QFileInfo(QFileInfo(path).path()).isWritable();
}

DiaryJournal::Stamp DiaryJournal::StampNow() const {
    const QFileInfo file(FromUtf8(path_));
    const QFileInfo log(FromUtf8(path_) + QStringLiteral("-wal"));
    return {file.size(), file.lastModified().toMSecsSinceEpoch(), log.size(),
            log.exists() ? log.lastModified().toMSecsSinceEpoch() : 0};
}

void DiaryJournal::StartCopy() {
    // Taken before the copying starts: a write during the copy then differs from the stamp, and a
    // later Ensure makes a new copy.
    copied_ = StampNow();
    // The task holds a path of its own and does not touch this object from its thread.
    copying_ = std::async(std::launch::async, [original = PathFromUtf8(path_)] {
        return std::make_unique<PrivateCopy>(original);
    });
}

void DiaryJournal::TakeCopy() {
    // get() leaves copying_ invalid, which tells Ensure that no copy is under way.
    std::unique_ptr<PrivateCopy> copy = copying_.get();
    copyError_ = copy->Error();
    if (copy->File().empty()) {
        return; // the last copy, if any, stays in view
    }
    // The old journal reads from the old copy, so it is closed before that copy is replaced.
    journal_.reset();
    copy_ = std::move(copy);
    journal_ = Journal::Open(Utf8FromPath(copy_->File()), JournalAccess::Read, busyTimeoutMs_);
}

// Meant to be called again and again: it starts or picks up a copy but does not wait for one.
// False can therefore mean not yet, with State() giving Busy.
bool DiaryJournal::Ensure() {
    released_ = {};
    if (copying_.valid()) {
        if (copying_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            TakeCopy();
        }
        return IsReady();
    }
    if (copy_) {
        if (StampNow() != copied_) {
            StartCopy(); // the one in view stays until the new copy is made
        }
        return IsReady();
    }
    if (IsReady()) {
        return true;
    }
    if (NeedsCopy()) {
        journal_.reset();
        StartCopy();
        return false;
    }
    journal_ = Journal::Open(path_, access_, busyTimeoutMs_);
    // A folder that refuses the log and index SQLite makes beside the file.
    if (access_ == JournalAccess::Read && journal_->State() == JournalState::Unavailable &&
        QFileInfo(FromUtf8(path_)).isFile()) {
        journal_.reset();
        StartCopy();
        return false;
    }
    return IsReady();
}

// The first Ensure may start a copy; after the wait the second one finds it ready and opens it.
bool DiaryJournal::EnsureWaiting() {
    Ensure();
    if (copying_.valid()) {
        copying_.wait();
        return Ensure();
    }
    return IsReady();
}

void DiaryJournal::Reset() {
    journal_.reset();
    copy_.reset();
    released_ = {};
}

// Closes the file but keeps what the journal said of itself, so State() and Message() still answer
// until the next Ensure clears that and opens the file again.
void DiaryJournal::Release() {
    if (!journal_ || copy_) {
        return; // a copy is the diary's own: the original is not held
    }
    released_ = {journal_->State(), journal_->Message(), journal_->LacksLog(),
                 journal_->ReadsAroundDamage()};
    journal_.reset();
}
