// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A folder on a file system that never answers, as a share whose server has stopped: a FUSE
// mount whose requests nobody reads, so every look into it waits (killably) until Release()
// aborts the connection and unmounts it, leaving the empty folder. Linux as root only.
class BlockingFolder {
public:
    explicit BlockingFolder(const QString& path);
    ~BlockingFolder();
    BlockingFolder(const BlockingFolder&) = delete;
    BlockingFolder& operator=(const BlockingFolder&) = delete;
    BlockingFolder(BlockingFolder&&) = delete;
    BlockingFolder& operator=(BlockingFolder&&) = delete;

    // Empty when mounted; else why not (no /dev/fuse, no right to mount).
    const QString& Refusal() const { return refusal_; }
    void Release();

private:
    QString path_;
    QString refusal_;
    int fd_ = -1;
};
