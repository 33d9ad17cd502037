// What the desktop tests ask of GNOME Shell, evaluated inside the shell
// through org.gnome.Shell.Eval (unsafe mode). Evaluating this file defines
// `tocsinetTest`; every later Eval calls one of its functions, which answer
// with plain data (the Eval call returns it as JSON).
//
// Input goes through the compositor, as a user's would: a virtual pointer
// and keyboard of the shell's own seat, so the window manager sees the
// clicks (focus, activation, user time) as it sees a real user's.
globalThis.tocsinetTest?.dispose?.();
globalThis.tocsinetTest = (() => {
    const { Clutter, GLib, Meta } = imports.gi;
    const Main = imports.ui.main;
    const seat = Clutter.get_default_backend().get_default_seat();
    const pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    const keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    const stepUs = 40000;

    // The frames the shell has composed (its stage painted) since this file
    // was evaluated.
    let frames = 0;
    const afterPaint = global.stage.connect('after-paint', () => frames++);

    // Input events spaced as a hand spaces them, each after the one before.
    const queue = [];
    function later(action) {
        queue.push(action);
        if (queue.length === 1)
            GLib.timeout_add(GLib.PRIORITY_DEFAULT, stepUs / 1000, () => {
                queue.shift()(GLib.get_monotonic_time());
                return queue.length > 0;
            });
    }

    function rect(r) {
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    }

    // The size of what the client last drew, in its own pixels.
    function bufferOf(window) {
        const texture = window.get_compositor_private()?.get_texture()?.get_texture();
        return texture ? { width: texture.get_width(), height: texture.get_height() } : null;
    }

    function describe(window, stackingIndex) {
        const frame = window.get_frame_rect();
        return {
            stackingIndex,
            title: window.get_title(),
            wmClass: window.get_wm_class(),
            role: window.get_role(),
            xid: window.get_description(),
            type: Object.keys(Meta.WindowType).find(k => Meta.WindowType[k] === window.get_window_type()),
            fullscreen: window.is_fullscreen(),
            maximized: window.get_maximized() !== 0,
            minimized: window.minimized,
            focus: window.has_focus(),
            urgent: window.urgent,
            demandsAttention: window.demands_attention,
            above: window.is_above(),
            layer: window.get_layer(),
            transientFor: window.get_transient_for()?.get_description() ?? null,
            transientForTitle: window.get_transient_for()?.get_title() ?? null,
            frame: rect(frame),
            client: rect(window.frame_rect_to_client_rect(frame)),
            buffer: bufferOf(window),
        };
    }

    function notificationsOf(source) {
        const shown = Main.messageTray._notification;
        return source.notifications.map(n => ({
            source: source.title,
            title: n.title,
            body: n.bannerBodyText,
            actions: n.actions.map(a => a.label),
            urgency: n.urgency,
            resident: n.resident,
            shown: n === shown,
        }));
    }

    function bannerButton(title, label) {
        const banner = Main.messageTray._banner;
        if (!banner || banner.notification.title !== title || !banner._buttonBox)
            return null;
        return banner._buttonBox.get_children().find(b => b.label === label) ?? null;
    }

    return {
        // The screen, the top bar and the work area of the one monitor.
        screen() {
            return {
                monitor: rect(global.display.get_monitor_geometry(0)),
                workArea: rect(Main.layoutManager.getWorkAreaForMonitor(0)),
                panelHeight: Main.panel.height,
            };
        },

        // Every window the shell manages, bottom to top.
        windows() {
            const all = global.get_window_actors().map(a => a.meta_window);
            return global.display.sort_windows_by_stacking(all).map(describe);
        },

        // Every notification the shell holds, and which one its banner shows.
        notifications() {
            return Main.messageTray.getSources().flatMap(notificationsOf);
        },

        // Clicks the action LABEL on the banner of the notification TITLE,
        // where the banner shows it; false where no banner shows that button.
        pressBannerAction(title, label) {
            const button = bannerButton(title, label);
            if (!button)
                return false;
            const [x, y] = button.get_transformed_position();
            const [width, height] = button.get_transformed_size();
            this.click(x + width / 2, y + height / 2);
            return true;
        },

        // Clicks the title of the banner of the notification TITLE, as a user
        // opens a notification; false where no banner shows it.
        clickBanner(title) {
            const banner = Main.messageTray._banner;
            if (!banner || banner.notification.title !== title)
                return false;
            const target = banner.titleLabel ?? banner;
            const [x, y] = target.get_transformed_position();
            const [width, height] = target.get_transformed_size();
            this.click(x + width / 2, y + height / 2);
            return true;
        },

        // Moves the pointer, as a hand leaves it at rest.
        point(x, y) {
            later(t => pointer.notify_absolute_motion(t, x, y));
            return true;
        },

        click(x, y) {
            later(t => pointer.notify_absolute_motion(t, x, y));
            later(t => pointer.notify_button(t, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED));
            later(t => pointer.notify_button(t, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED));
            return true;
        },

        // Types TEXT on the focused window; "\n" is Return.
        type(text) {
            for (const c of text) {
                const keyval = c === '\n' ? Clutter.KEY_Return : Clutter.unicode_to_keysym(c.codePointAt(0));
                later(t => keyboard.notify_keyval(t, keyval, Clutter.KeyState.PRESSED));
                later(t => keyboard.notify_keyval(t, keyval, Clutter.KeyState.RELEASED));
            }
            return true;
        },

        // True once every click and key given before has been sent.
        inputDone() {
            return queue.length === 0;
        },

        framesComposed() {
            return frames;
        },

        // Evaluating this file again replaces this object.
        dispose() {
            global.stage.disconnect(afterPaint);
        },
    };
})(), true;
