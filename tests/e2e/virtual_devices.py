#!/usr/bin/env python3
"""Gives a headless sway session a pointer and a keyboard: virtual devices that live as long as this.

Without a pointer device sway offers its clients no pointer at all, and `swaymsg seat - cursor`
then moves a cursor no window hears. Keys come through one keyboard made once, with its keymap
settled before the first key: a keyboard made anew for every key press (as wtype makes one) is a
new device with a keymap the compositor and the game must take up first, and a key sent while
they are still at it can be lost on a busy machine.

Speaks the Wayland wire protocol directly (the standard library is all there is); prints "ready"
once both devices exist. Then reads lines on stdin, each a list of keys by their X names, chords
joined with "+" ("Tab Tab", "ctrl+c", "alt+F4"); presses them in turn, and prints "done" once the
compositor has taken them all. Ends when stdin or the compositor does.
"""
import array
import os
import select
import socket
import struct
import subprocess
import sys
import tempfile

POINTER_MANAGER = "zwlr_virtual_pointer_manager_v1"
KEYBOARD_MANAGER = "zwp_virtual_keyboard_manager_v1"

# The keys the tests press, by their X names, as Linux input event codes.
KEYS = {"Escape": 1, "Tab": 15, "Return": 28, "c": 46, "F4": 62, "space": 57, "Up": 103,
        "Down": 108, "Left": 105, "Right": 106}
# Modifiers: their key, and their bit among the keymap's modifiers (Shift, Lock, Control, Mod1).
MODIFIERS = {"shift": (42, 1), "ctrl": (29, 4), "alt": (56, 8)}
KEYMAP = ('xkb_keymap { xkb_keycodes { include "evdev+aliases(qwerty)" }; '
          'xkb_types { include "complete" }; xkb_compat { include "complete" }; '
          'xkb_symbols { include "pc+us+inet(evdev)" }; };')


def fail(message):
    print(f"virtual_devices: {message}", file=sys.stderr)
    sys.exit(1)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def compiled_keymap():
    """The keymap in full, as a compositor hands it to its clients, compiled by xkbcomp."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "keymap.xkb")
        with open(source, "w") as out:
            out.write(KEYMAP)
        done = subprocess.run(["xkbcomp", "-w0", "-xkb", source, "-"], capture_output=True)
        if done.returncode != 0 or not done.stdout:
            fail(f"xkbcomp could not compile the keymap: {done.stderr.decode()}")
        return done.stdout + b"\0"


class Connection:
    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.buffer = b""
        self.next_id = 2

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def send(self, target, opcode, arguments=b"", fd=None):
        size = 8 + len(arguments)
        message = struct.pack("=II", target, size << 16 | opcode) + arguments
        if fd is None:
            self.socket.sendall(message)
        else:
            self.socket.sendmsg([message],
                                [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [fd]))])

    def events(self):
        """Yields (object, opcode, arguments) for what has arrived; blocks for the first."""
        data = self.socket.recv(65536)
        if not data:
            sys.exit(0)
        self.buffer += data
        while len(self.buffer) >= 8:
            target, word = struct.unpack_from("=II", self.buffer)
            size = word >> 16
            if len(self.buffer) < size:
                break
            yield target, word & 0xFFFF, self.buffer[8:size]
            self.buffer = self.buffer[size:]

    def roundtrip(self, on_event=lambda *event: None):
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))  # wl_display.sync
        while True:
            for target, opcode, arguments in self.events():
                if target == 1 and opcode == 0:  # wl_display.error
                    _, code = struct.unpack_from("=II", arguments)
                    message = arguments[12:].split(b"\0")[0].decode()
                    fail(f"protocol error {code}: {message}")
                if target == callback:
                    return
                on_event(target, opcode, arguments)


class Keyboard:
    def __init__(self, connection, keyboard):
        self.connection = connection
        self.keyboard = keyboard
        self.time = 0

    def _send(self, opcode, *values):
        self.connection.send(self.keyboard, opcode, struct.pack("=" + "I" * len(values), *values))

    def _key(self, code, pressed):
        self.time += 10
        self._send(1, self.time, code, 1 if pressed else 0)  # key(time, key, state)

    def press(self, chord):
        *modifiers, name = chord.split("+")
        if name not in KEYS or any(m.lower() not in MODIFIERS for m in modifiers):
            raise ValueError(f"no key {chord}")
        mask = 0
        for modifier in modifiers:
            code, bit = MODIFIERS[modifier.lower()]
            self._key(code, True)
            mask |= bit
            self._send(2, mask, 0, 0, 0)  # modifiers(depressed, latched, locked, group)
        self._key(KEYS[name], True)
        self._key(KEYS[name], False)
        for modifier in reversed(modifiers):
            code, bit = MODIFIERS[modifier.lower()]
            self._key(code, False)
            mask &= ~bit
            self._send(2, mask, 0, 0, 0)


def main():
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    display = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    if not runtime:
        fail("XDG_RUNTIME_DIR is not set")
    connection = Connection(os.path.join(runtime, display))
    connection.send(1, 1, struct.pack("=I", 2))  # wl_display.get_registry -> 2

    found = {}

    def on_global(target, opcode, arguments):
        if target == 2 and opcode == 0:
            name, length = struct.unpack_from("=II", arguments)
            interface = arguments[8 : 8 + length - 1].decode()
            version = struct.unpack_from("=I", arguments, 8 + length + (-length % 4))[0]
            found.setdefault(interface, (name, version))

    connection.roundtrip(on_global)
    for needed in (POINTER_MANAGER, KEYBOARD_MANAGER, "wl_seat"):
        if needed not in found:
            fail(f"the compositor has no {needed}")

    def bind(interface):
        new = connection.new_id()
        # wl_registry.bind(name, interface, version 1, new id)
        connection.send(2, 0, struct.pack("=I", found[interface][0]) + string(interface)
                        + struct.pack("=II", 1, new))
        return new

    pointers, keyboards, seat = bind(POINTER_MANAGER), bind(KEYBOARD_MANAGER), bind("wl_seat")
    # create_virtual_pointer(no seat: the default one, new id)
    connection.send(pointers, 0, struct.pack("=II", 0, connection.new_id()))
    keyboard = connection.new_id()
    connection.send(keyboards, 0, struct.pack("=II", seat, keyboard))  # create_virtual_keyboard
    keymap = compiled_keymap()
    fd = os.memfd_create("keymap", os.MFD_CLOEXEC)
    os.write(fd, keymap)
    connection.send(keyboard, 0, struct.pack("=II", 1, len(keymap)), fd=fd)  # keymap(xkb_v1)
    os.close(fd)
    connection.roundtrip()
    print("ready", flush=True)

    keys = Keyboard(connection, keyboard)
    while True:
        ready, _, _ = select.select([sys.stdin, connection.socket], [], [])
        if connection.socket in ready:
            for target, opcode, _ in connection.events():
                if target == 1 and opcode == 0:
                    fail("protocol error")
        if sys.stdin in ready:
            line = sys.stdin.readline()
            if not line:
                return
            try:
                for chord in line.split():
                    keys.press(chord)
            except ValueError as error:
                print(f"error: {error}", flush=True)
                continue
            connection.roundtrip()
            print("done", flush=True)


if __name__ == "__main__":
    main()
