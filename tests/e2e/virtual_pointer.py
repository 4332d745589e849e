#!/usr/bin/env python3
"""Gives a headless sway session a pointer: a virtual pointer device that lives as long as this.

Without a pointer device sway offers its clients no pointer at all, and `swaymsg seat - cursor`
then moves a cursor no window hears. Speaks the Wayland wire protocol directly (the standard
library is all there is); prints "ready" once the device exists, and keeps it until the compositor
ends or this is killed.
"""
import os
import socket
import struct
import sys

MANAGER = "zwlr_virtual_pointer_manager_v1"


def fail(message):
    print(f"virtual_pointer: {message}", file=sys.stderr)
    sys.exit(1)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.buffer = b""

    def send(self, target, opcode, arguments=b""):
        size = 8 + len(arguments)
        self.socket.sendall(struct.pack("=II", target, size << 16 | opcode) + arguments)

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

    def roundtrip(self, callback, on_event=lambda *event: None):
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
            found[interface] = (name, version)

    connection.roundtrip(3, on_global)
    if MANAGER not in found:
        fail(f"the compositor has no {MANAGER}")
    name, _ = found[MANAGER]
    # wl_registry.bind(name, interface, version 1, new id 4)
    connection.send(2, 0, struct.pack("=I", name) + string(MANAGER) + struct.pack("=II", 1, 4))
    # create_virtual_pointer(no seat: the default one, new id 5)
    connection.send(4, 0, struct.pack("=II", 0, 5))
    connection.roundtrip(6)
    print("ready", flush=True)

    while True:
        for target, opcode, _ in connection.events():
            if target == 1 and opcode == 0:
                fail("protocol error")


if __name__ == "__main__":
    main()
