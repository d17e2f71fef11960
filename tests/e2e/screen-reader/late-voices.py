#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""late-voices.py SECONDS LISTEN_SOCKET SERVER_SOCKET READY_FILE

Stands between speech-dispatcher and its clients as a loaded computer does: every client
connected to LISTEN_SOCKET is passed on to SERVER_SOCKET unchanged, except that its
"LIST SYNTHESIS_VOICES" (and whatever the client sends after it) reaches the server SECONDS
late. Creates READY_FILE once it listens. Runs until it is stopped.
"""
import asyncio
import os
import sys


async def pipe(reader, writer, delay):
    held = False
    try:
        while True:
            line = await reader.readline()
            if not line:
                break
            if delay and not held and line.upper().startswith(b"LIST SYNTHESIS_VOICES"):
                held = True
                await asyncio.sleep(delay)
            writer.write(line)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        writer.close()


async def main():
    delay, listen, server, ready = float(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]

    async def client(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_unix_connection(server)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(pipe(client_reader, server_writer, delay),
                             pipe(server_reader, client_writer, 0))

    listening = await asyncio.start_unix_server(client, path=listen)
    with open(ready, "w", encoding="ascii"):
        pass
    async with listening:
        await listening.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        sys.exit(2)
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
    finally:
        try:
            os.unlink(sys.argv[2])
        except OSError:
            pass
