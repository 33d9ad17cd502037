#!/usr/bin/python3
"""A FUSE file system that does not answer, as an unreachable network share
or a hung FUSE file system behaves: every call (stat, statfs, listing,
opening) waits until the file named by RELEASE exists. After that its root
holds a folder "inside" and an empty file "late.wav".

Usage: hung_fs.py MOUNTPOINT RELEASE. Needs /dev/fuse and the right to mount
(root), and Debian's python3-fusepy."""

import errno
import os
import stat
import sys
import time

try:
    from fusepy import FUSE, FuseOSError, Operations  # Debian's module name
except ImportError:
    from fuse import FUSE, FuseOSError, Operations


class Hung(Operations):
    def __init__(self, release):
        self.release = release
        self.folders = {"/", "/inside"}

    def wait(self):
        while not os.path.exists(self.release):
            time.sleep(0.05)

    def getattr(self, path, fh=None):
        self.wait()
        now = time.time()
        times = dict(st_atime=now, st_mtime=now, st_ctime=now, st_uid=0, st_gid=0)
        if path in self.folders:
            return dict(times, st_mode=stat.S_IFDIR | 0o755, st_nlink=2)
        if path == "/late.wav":
            return dict(times, st_mode=stat.S_IFREG | 0o644, st_nlink=1, st_size=0)
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        self.wait()
        return [".", "..", "inside", "late.wav"] if path == "/" else [".", ".."]

    def statfs(self, path):
        self.wait()
        return dict(f_bsize=4096, f_frsize=4096, f_blocks=1, f_bfree=0, f_bavail=0, f_files=3, f_ffree=0,
                    f_namemax=255)

    def access(self, path, amode):
        self.wait()
        return 0

    def open(self, path, flags):
        self.wait()
        return 0

    def read(self, path, size, offset, fh):
        self.wait()
        return b""


if __name__ == "__main__":
    FUSE(Hung(sys.argv[2]), sys.argv[1], foreground=True, nothreads=False, fsname="tocsinet-hung",
         subtype="hung")
