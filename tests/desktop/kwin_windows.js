// Every window KWin manages, printed by KWin's scripting on one line of its
// log after the marker that kwin.sh puts in place of MARKER: the fields
// gnome_shell.js gives for GNOME Shell, where KWin has them (the client
// area comes from the X server; a Wayland client's window has no X id).
var types = [[function (w) { return w.normalWindow; }, "NORMAL"],
             [function (w) { return w.dialog && w.modal; }, "MODAL_DIALOG"],
             [function (w) { return w.dialog; }, "DIALOG"],
             [function (w) { return w.utility; }, "UTILITY"],
             [function (w) { return w.criticalNotification; }, "CRITICAL_NOTIFICATION"],
             [function (w) { return w.notification; }, "NOTIFICATION"]];
print("MARKER " + JSON.stringify(workspace.clientList().map(function (w) {
    var type = types.filter(function (t) { return t[0](w); })[0];
    var f = w.frameGeometry;
    return {
        stackingIndex: w.stackingOrder,
        title: w.caption,
        wmClass: String(w.resourceClass),
        role: String(w.windowRole),
        xid: w.windowId ? "0x" + w.windowId.toString(16) : null,
        type: type ? type[1] : "OTHER",
        fullscreen: w.fullScreen,
        minimized: w.minimized,
        transientForTitle: w.transientFor ? w.transientFor.caption : null,
        focus: w.active,
        frame: {x: f.x, y: f.y, width: f.width, height: f.height}
    };
})));
