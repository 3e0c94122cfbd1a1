#!/usr/bin/env python3
"""The delivery soak: `playtest monkey` against the local server behind the soak's fault proxy
(random delays, drops and 5xx answers), with the game and the server killed with SIGKILL at random
and started again on the same data. At the end the proxy calms down, the game starts once more
without touches until its queue of must-send messages is empty, and every message the game saw
answered is looked up in the server's journal of applied ones: each must be there exactly once.

Run from the repository root after a release build:
    tests/bench/delivery_soak.py [--minutes 10] [--seed 1] [--speed 8] [--slow-disk-ms 0]
                                 [--build build/release] [--keep]
With --slow-disk-ms, every durable write of the game takes that much longer, as on a slow disk.
Exits 0 when nothing acknowledged is missing or applied twice and the queue drained; 1 otherwise.
Everything lives in a fresh temporary folder, on loopback ports of its own.
"""

import argparse
import json
import os
import random
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DEFAULT_PORT = 8931  # the player's own server: never used here


def free_port():
    while True:
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        if port != DEFAULT_PORT:
            return port


def wait_listening(port, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return True
        except OSError:
            time.sleep(0.05)
    return False


class Soak:
    def __init__(self, args):
        self.args = args
        self.build = Path(args.build).resolve()
        self.bin = self.build / "bin"
        self.root = Path(tempfile.mkdtemp(prefix="gablemoor-soak-"))
        self.db = self.root / "server" / "server.sqlite"
        self.db.parent.mkdir()
        self.game = self.root / "game"
        self.stats = self.root / "proxy.json"
        self.dice = random.Random(args.seed)
        self.server_port = free_port()
        self.server = None
        self.proxy = None
        self.monkey = None
        self.monkey_runs = 0
        self.kills = {"game": 0, "server": 0}
        self.monkey_ends = []  # runs that ended on their own: their last words
        self.server_ends = []
        self.env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    def log(self, text):
        print(f"[{time.strftime('%H:%M:%S')}] {text}", flush=True)

    # ---- processes ----
    def start_server(self):
        out = open(self.root / "server.log", "ab")
        self.server = subprocess.Popen(
            [str(self.bin / "gablemoor-server"), "--content", str(self.build / "content"), "--db", str(self.db),
             "--port", str(self.server_port), "--journal"], stdout=out, stderr=subprocess.STDOUT)
        if not wait_listening(self.server_port, 20):
            raise SystemExit("the server did not start; see " + str(self.root / "server.log"))

    def start_proxy(self):
        self.proxy = subprocess.Popen(
            [str(self.bin / "soak_proxy"), "--upstream", str(self.server_port), "--stats", str(self.stats),
             "--seed", str(self.args.seed)], stdout=subprocess.PIPE, stderr=open(self.root / "proxy.log", "ab"))
        self.proxy_port = int(self.proxy.stdout.readline())
        assert self.proxy_port != DEFAULT_PORT

    def start_monkey(self, idle=False):
        self.monkey_runs += 1
        command = [str(self.bin / "playtest"), "monkey", "--seed", str(self.args.seed * 1000 + self.monkey_runs),
                   "--minutes", "6000", "--speed", str(self.args.speed), "--server", f"http://127.0.0.1:{self.proxy_port}",
                   "--data", str(self.game)]
        if idle:
            command.append("--idle")
        if self.args.slow_disk_ms:
            command += ["--slow-disk-ms", str(self.args.slow_disk_ms)]
        out = open(self.root / "monkey.log", "ab")
        # A session of its own: the monkey plays in a forked worker, and a kill takes both.
        self.monkey = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=self.env,
                                       start_new_session=True)

    def kill_monkey(self):
        try:
            os.killpg(self.monkey.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.monkey.wait()

    def kill_server(self):
        self.server.kill()
        self.server.wait()

    # ---- the run ----
    def run(self):
        self.log(f"soak in {self.root}: server on {self.server_port}, {self.args.minutes:g} min")
        self.start_server()
        self.start_proxy()
        self.start_monkey()
        end = time.monotonic() + self.args.minutes * 60
        next_game = time.monotonic() + self.dice.uniform(20, 100)
        next_server = time.monotonic() + self.dice.uniform(20, 100)
        while time.monotonic() < end:
            time.sleep(0.2)
            now = time.monotonic()
            if self.monkey.poll() is not None:
                if self.monkey.returncode == 2:
                    raise SystemExit("playtest refused its options: " + self.last_monkey_line())
                self.monkey_ends.append(self.last_monkey_line())
                self.log(f"game ended on its own ({self.monkey.returncode}): {self.monkey_ends[-1]}")
                self.start_monkey()
            if self.server.poll() is not None:
                self.server_ends.append(self.server.returncode)
                self.log(f"server ended on its own ({self.server.returncode})")
                self.start_server()
            if now >= next_game:
                self.kill_monkey()
                self.kills["game"] += 1
                self.log("game killed")
                time.sleep(self.dice.uniform(0.1, 2.0))
                self.start_monkey()
                next_game = time.monotonic() + self.dice.uniform(20, 100)
            if now >= next_server:
                self.kill_server()
                self.kills["server"] += 1
                self.log("server killed")
                time.sleep(self.dice.uniform(0.1, 3.0))
                self.start_server()
                next_server = time.monotonic() + self.dice.uniform(20, 100)
        self.log(f"faults off after {self.kills['game']} game and {self.kills['server']} server kills; draining")
        self.proxy.send_signal(signal.SIGUSR1)
        self.kill_monkey()
        self.kills["game"] += 1
        self.start_monkey(idle=True)
        drained = self.wait_drained(180)
        self.kill_monkey()
        self.proxy.send_signal(signal.SIGTERM)
        self.proxy.wait()
        self.server.send_signal(signal.SIGTERM)
        self.server.wait()
        return self.report(drained)

    def queued(self):
        path = self.game / "data" / "MustSendMessages.dat"
        try:
            return len(json.loads(path.read_text()).get("eventList", []))
        except (OSError, ValueError):
            return -1

    def wait_drained(self, seconds):
        end = time.monotonic() + seconds
        empty_since = None
        while time.monotonic() < end:
            time.sleep(0.5)
            if self.queued() <= 0 and self.game.joinpath("data").exists():
                empty_since = empty_since or time.monotonic()
                if time.monotonic() - empty_since > 5:
                    return True
            else:
                empty_since = None
        return False

    def last_monkey_line(self):
        try:
            lines = (self.root / "monkey.log").read_text(errors="replace").strip().splitlines()
            return lines[-1] if lines else ""
        except OSError:
            return ""

    # ---- the check ----
    def report(self, drained):
        with sqlite3.connect(self.db) as db:
            rows = list(db.execute("SELECT uri, message_idx, request, received_at FROM deliveries ORDER BY id"))
        journal = [(uri, idx, json.loads(req) if req else None) for uri, idx, req, _ in rows]
        when = [at for *_, at in rows]
        acks = []
        log = self.game / "delivered.log"
        if log.exists():
            for line in log.read_text().splitlines():
                if line.strip():
                    a = json.loads(line)
                    acks.append((a["uri"], a["messageIdx"], json.loads(a["request"]), a["result"], a["error"]))
        stats = json.loads(self.stats.read_text())

        # Both are in the game's order: it sends them one at a time, the server applies them as
        # they come. Every 2xx answer (applied, or refused with `result` false, which the server
        # journals too) is matched to the next entry of the journal like it; a 4xx refusal or a
        # fatal code (logged with its error) applied nothing and is only counted.
        matched = [False] * len(journal)
        missing, dropped, j = [], 0, 0
        for uri, idx, req, result, error in acks:
            if error != 0:
                dropped += 1
                continue
            key = (uri, idx, req)
            k = next((k for k in range(j, len(journal)) if journal[k] == key), None)
            if k is None:
                missing.append(key)
                continue
            matched[k], j = True, k + 1
        # An entry no acknowledgement took, like an acknowledged one applied shortly before or after
        # it: a copy of the same message applied again. (A late copy comes within the proxy's
        # delay and its upstream time-out, 18 s; an index and request alike in a later run of the
        # game is a new message, and that one is acknowledged itself.)
        twice = [journal[m] for m in range(len(journal)) if not matched[m] and any(
            matched[k] and journal[k] == journal[m] and abs(when[k] - when[m]) <= 30 for k in range(len(journal)))]
        unacknowledged = matched.count(False) - len(twice)

        must_send = {"/api" + uri for uri, *_ in journal} | {"/api" + a[0] for a in acks}
        paths = stats.get("paths", {})
        sent = sum(p["requests"] for path, p in paths.items() if path in must_send)
        retried = sum(p["replays"] for path, p in paths.items() if path in must_send)
        figures = {
            "minutes": self.args.minutes,
            "slow_disk_ms": self.args.slow_disk_ms,
            "requests_through_proxy": sum(p["requests"] for p in paths.values()),
            "must_send_sent": sent,
            "must_send_retried": retried,
            "applied": len(journal),
            "acknowledged": len(acks) - dropped,
            "acknowledged_refusals": sum(1 for a in acks if a[4] == 0 and not a[3]),
            "dropped_by_4xx_or_fatal": dropped,
            "applied_not_seen_acknowledged": unacknowledged,
            "acknowledged_missing": len(missing),
            "applied_twice": len(twice),
            "faults": {k: stats[k] for k in ("late", "late_beyond_timeout", "dropped", "answered_5xx")},
            "kills_survived": self.kills,
            "game_runs": self.monkey_runs,
            "game_ended_on_its_own": self.monkey_ends,
            "server_ended_on_its_own": self.server_ends,
            "queue_drained": drained,
            "queue_left": self.queued(),
            "folder": str(self.root),
        }
        print(json.dumps(figures, indent=1))
        for key in missing[:10]:
            print("acknowledged, not applied:", key)
        for key in twice[:10]:
            print("applied twice:", key)
        ok = not missing and not twice and drained
        print("soak:", "passed" if ok else "FAILED")
        return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=10.0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--speed", type=float, default=8.0, help="game time per wall-clock second")
    parser.add_argument("--slow-disk-ms", type=int, default=0, help="added to every durable write of the game")
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    soak = Soak(args)
    # A stop from outside still ends the processes it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    code = 1
    try:
        code = soak.run()
    finally:
        for p in (soak.monkey, soak.proxy, soak.server):
            if p and p.poll() is None:
                if p is soak.monkey:
                    soak.kill_monkey()
                else:
                    p.kill()
                    p.wait()
        if not args.keep and code == 0:
            import shutil
            shutil.rmtree(soak.root, ignore_errors=True)
    sys.exit(code)


if __name__ == "__main__":
    main()
