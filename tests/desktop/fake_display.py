#!/usr/bin/env python3
"""A display server that takes every connection and then never answers
("silent": a stopped compositor, a frozen process holding the socket), answers
with bytes that are no protocol ("garbage"), or is an X server still starting
("starting": it calls itself Xwayland, writes the display's lock file with its
own process id, as a compositor's X server started on demand does, and after
DELAY seconds passes each connection on to the real X server at TARGET).
Usage: fake_display.py silent|garbage SOCKET_PATH READY_FILE
       fake_display.py starting SOCKET_PATH READY_FILE DELAY TARGET LOCK_FILE
A path beginning with @ is an abstract socket, where X servers on Linux listen."""
import os
import signal
import socket
import sys
import threading
import time


def relay(source, sink):
    try:
        while data := source.recv(65536):
            sink.sendall(data)
    except OSError:
        pass
    finally:
        sink.close()


mode, path, ready = sys.argv[1:4]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind("\0" + path[1:] if path.startswith("@") else path)
server.listen(64)
if mode == "starting":
    delay, target, lock = float(sys.argv[4]), sys.argv[5], sys.argv[6]
    with open("/proc/self/comm", "w") as comm:
        comm.write("Xwayland")
    with open(lock, "x") as lock_file:
        lock_file.write("%10d\n" % os.getpid())
    signal.signal(signal.SIGTERM, lambda *_: (os.unlink(lock), sys.exit(0)))
    ready_at = time.monotonic() + delay
open(ready, "w").close()
held = []
while True:
    client, _ = server.accept()
    if mode == "starting":
        time.sleep(max(0.0, ready_at - time.monotonic()))
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        upstream.connect(target)
        threading.Thread(target=relay, args=(client, upstream), daemon=True).start()
        threading.Thread(target=relay, args=(upstream, client), daemon=True).start()
        continue
    held.append(client)  # kept open, never read
    if mode == "garbage":
        client.sendall(bytes(range(256)) * 64)
