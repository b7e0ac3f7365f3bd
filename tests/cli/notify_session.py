#!/usr/bin/python3
"""Runs one program on the session bus of dbus-run-session beside a mock notification service.

    dbus-run-session -- /usr/bin/python3 notify_session.py --out DIR [--caps "body actions"]
        [--emit none|action|close] [--no-service] -- PROGRAM [ARGUMENT...]

The service is python3-dbusmock's notification_daemon template (its capabilities from --caps).
Once the program has called Notify, --emit answers as a user would: "action" sends
ActivationToken and ActionInvoked "open" for the notification, "close" sends NotificationClosed
(dismissed by the user). Writes into DIR: status (the program's exit status, or "timeout"),
stdout and stderr (its output), and notify-N/ for the N-th Notify call (from 1): app_name, icon,
summary, body, actions (one a line) and hints (key=value lines, sorted).
"""

import argparse
import json
import os
import subprocess
import sys
import time

import dbus

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACE = "org.freedesktop.Notifications"
MOCK = "org.freedesktop.DBus.Mock"
# The longest any step may take before the run counts as hung.
TIMEOUT = 30


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            raise SystemExit("notify_session: no " + what + " in time")
        time.sleep(0.02)


def hint_text(value):
    # A byte (urgency) or a boolean as its number; a string as it is.
    return str(int(value)) if isinstance(value, int) else str(value)


def notify_calls(service):
    return [call for call in service.GetCalls(dbus_interface=MOCK) if call[1] == "Notify"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--caps")
    parser.add_argument("--emit", choices=["none", "action", "close"], default="none")
    parser.add_argument("--no-service", action="store_true")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command

    bus = dbus.SessionBus()
    mock = None
    service = None
    if not args.no_service:
        parameters = {} if args.caps is None else {"capabilities": args.caps}
        mock = subprocess.Popen(
            [sys.executable, "-m", "dbusmock", "--session", "-t", "notification_daemon",
             "-p", json.dumps(parameters)],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        wait_for(lambda: bus.name_has_owner(NAME), "notification service")
        service = bus.get_object(NAME, PATH)

    with open(os.path.join(args.out, "stdout"), "wb") as out, \
            open(os.path.join(args.out, "stderr"), "wb") as err:
        program = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
    try:
        if args.emit != "none":
            wait_for(lambda: notify_calls(service) or program.poll() is not None, "Notify call")
            # The mock numbers its notifications from 1.
            if args.emit == "action":
                service.EmitSignal(INTERFACE, "ActivationToken", "us",
                                   [dbus.UInt32(1), "token-1"], dbus_interface=MOCK)
                service.EmitSignal(INTERFACE, "ActionInvoked", "us", [dbus.UInt32(1), "open"],
                                   dbus_interface=MOCK)
            else:
                service.EmitSignal(INTERFACE, "NotificationClosed", "uu",
                                   [dbus.UInt32(1), dbus.UInt32(2)], dbus_interface=MOCK)
        status = str(program.wait(timeout=TIMEOUT))
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
        status = "timeout"
    write(os.path.join(args.out, "status"), status)

    if service is not None:
        for n, call in enumerate(notify_calls(service), 1):
            folder = os.path.join(args.out, "notify-%d" % n)
            os.mkdir(folder)
            app_name, _, icon, summary, body, actions, hints, _ = call[2]
            write(os.path.join(folder, "app_name"), str(app_name))
            write(os.path.join(folder, "icon"), str(icon))
            write(os.path.join(folder, "summary"), str(summary))
            write(os.path.join(folder, "body"), str(body))
            write(os.path.join(folder, "actions"), "".join(str(a) + "\n" for a in actions))
            write(os.path.join(folder, "hints"),
                  "".join("%s=%s\n" % (k, hint_text(hints[k])) for k in sorted(hints)))
    if mock is not None:
        mock.terminate()
        mock.wait()


if __name__ == "__main__":
    main()
