#!/usr/bin/env python3
"""A display server that takes every connection and then never answers
("silent": a stopped compositor, a frozen process holding the socket) or
answers with bytes that are no protocol ("garbage").
Usage: fake_display.py silent|garbage SOCKET_PATH READY_FILE
A path beginning with @ is an abstract socket, where X servers on Linux listen."""
import socket
import sys

mode, path, ready = sys.argv[1:4]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind("\0" + path[1:] if path.startswith("@") else path)
server.listen(64)
open(ready, "w").close()
held = []
while True:
    client, _ = server.accept()
    held.append(client)  # kept open, never read
    if mode == "garbage":
        client.sendall(bytes(range(256)) * 64)
