// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/BlockingFolder.h"

#include <QDir>
#include <QFile>

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#ifdef __linux__
// Holds a folder hostage by mounting FUSE on it and keeping the device end open without reading
// it. The constructor ends either with fd_ open and refusal_ empty, or with fd_ at -1 and refusal_
// saying why, and Release() goes by fd_ alone to know whether there is a mount to undo. Outside
// Linux it is refused from the start and Release() does nothing.
BlockingFolder::BlockingFolder(const QString& path)
    : path_(path), fd_(QDir().mkpath(path) ? ::open("/dev/fuse", O_RDWR | O_CLOEXEC) : -1) {
    if (fd_ < 0) {
        refusal_ =
            QStringLiteral("no /dev/fuse: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // The fd ties the mount to the open device, and rootmode is octal: 40000 marks the root as a
    // directory.
    const QByteArray options =
        QStringLiteral("fd=%1,rootmode=40000,user_id=0,group_id=0").arg(fd_).toLatin1();
    if (::mount("trimbola-blocking", QFile::encodeName(path).constData(), "fuse",
                MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        // The message is made before close(), which could overwrite errno.
        refusal_ =
            QStringLiteral("cannot mount: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd_);
        fd_ = -1;
    }
}
#else
BlockingFolder::BlockingFolder(const QString& path)
    : path_(path), refusal_(QStringLiteral("FUSE is Linux's")) {}
#endif

BlockingFolder::~BlockingFolder() {
    Release();
}

void BlockingFolder::Release() {
#ifdef __linux__
    // Resetting fd_ makes a second call harmless, as when the destructor follows a test's own
    // Release().
    if (fd_ >= 0) {
        ::close(fd_); // aborts the connection: whatever waits gets an error
        fd_ = -1;
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
#endif
}
