#!/usr/bin/python3
"""The whole screen as KWin sees it, in device pixels, written as a picture.

KWin's ScreenShot2 hands its picture out only through a pipe the caller
passes with the call (raw pixels, described by the reply); the test sessions
start KWin with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1, so any client may ask.

Usage: kwin_screenshot.py FILE.png
"""

import os
import subprocess
import sys
import threading

from gi.repository import Gio, GLib

QIMAGE_ARGB32_FORMATS = (5, 6)  # QImage::Format_ARGB32 and _Premultiplied: BGRA bytes here


def main(path):
    read_end, write_end = os.pipe()
    chunks = []

    def drain():
        while chunk := os.read(read_end, 1 << 20):
            chunks.append(chunk)

    # KWin writes the picture while the call is under way: read it meanwhile.
    reader = threading.Thread(target=drain)
    reader.start()
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
            GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True)}, index)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
    finally:
        del fds  # closes our copy of the write end, so the reader sees the end
    info = reply.unpack()[0]
    reader.join(10)
    if info.get("format") not in QIMAGE_ARGB32_FORMATS or info.get("stride") != info["width"] * 4:
        sys.exit("kwin_screenshot: a picture in a form this script does not read: %r" % info)
    subprocess.run(["convert", "-size", "%dx%d" % (info["width"], info["height"]), "-depth", "8",
                    "BGRA:-", "-alpha", "off", path], input=b"".join(chunks), check=True)


if __name__ == "__main__":
    main(sys.argv[1])
