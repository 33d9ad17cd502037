#!/usr/bin/python3
"""A FUSE file system that serves the files of a folder until told to stop
answering, as a network share, sshfs or a USB disk gone to sleep behaves in
the night: while the file named by HANG does not exist every call is passed
to FOLDER; once it exists, every call waits (for as long as the process
lives).

Usage: sleepy_fs.py MOUNTPOINT FOLDER HANG. Needs /dev/fuse and the right to
mount (root), and Debian's python3-fusepy."""

import errno
import os
import sys
import time

try:
    from fusepy import FUSE, FuseOSError, Operations  # Debian's module name
except ImportError:
    from fuse import FUSE, FuseOSError, Operations


class Sleepy(Operations):
    def __init__(self, folder, hang):
        self.folder = folder
        self.hang = hang

    def real(self, path):
        while os.path.exists(self.hang):
            time.sleep(0.05)
        return os.path.join(self.folder, path.lstrip("/"))

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self.real(path))
        except OSError as error:
            raise FuseOSError(error.errno or errno.EIO)
        return {key: getattr(st, key) for key in
                ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid", "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self.real(path))

    def statfs(self, path):
        st = os.statvfs(self.real(path))
        return {key: getattr(st, key) for key in
                ("f_bsize", "f_frsize", "f_blocks", "f_bfree", "f_bavail", "f_files", "f_ffree", "f_namemax")}

    def access(self, path, amode):
        if not os.access(self.real(path), amode):
            raise FuseOSError(errno.EACCES)
        return 0

    def open(self, path, flags):
        return os.open(self.real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        self.real(path)
        os.lseek(fh, offset, os.SEEK_SET)
        return os.read(fh, size)

    def release(self, path, fh):
        os.close(fh)
        return 0


if __name__ == "__main__":
    # direct_io: every read reaches this process, as on a share that is
    # asked again, never the kernel's cache of an earlier read.
    FUSE(Sleepy(sys.argv[2], sys.argv[3]), sys.argv[1], foreground=True, nothreads=False, direct_io=True,
         fsname="tocsinet-sleepy", subtype="sleepy")
