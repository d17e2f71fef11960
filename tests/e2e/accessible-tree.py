#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the three windows, read over AT-SPI from the running trainer.

Usage: accessible-tree.py TRIMBOLA VERSION   (run under screen-reader/run-with-reader.sh, which gives it
a private desktop with the accessibility bus). Starts the trainer on English questions with the
prize switched on, opens the settings dialog and the about window with the keyboard (F10) and
checks names, roles and actions of what each window holds; presses the home-page link through
its accessible action. Exit status 0 when everything holds."""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

CAPTION = "Тримбола на английском"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def wait_for(test, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = test()
        if result:
            return result
        time.sleep(0.1)
    return None


class Node:
    """One accessible object as read once: role, name, description, states, actions."""

    def __init__(self, obj, parent):
        self.parent = parent
        self.role = obj.getRoleName()
        self.name = obj.name
        self.description = obj.description
        states = obj.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.focusable = states.contains(pyatspi.STATE_FOCUSABLE)
        try:
            action = obj.queryAction()
            self.actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            self.actions = []
        self.obj = obj
        self.children = []


def read_tree(obj, parent=None):
    """The object and what it holds. An object the program does not answer for (the hidden
    hand-over button, which exists for a reader only while it is shown) is left out."""
    try:
        node = Node(obj, parent)
    except Exception:  # noqa: BLE001 - pyatspi raises plain GLib errors
        return None
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            read = read_tree(child, node)
            if read:
                node.children.append(read)
    return node


def nodes(root):
    yield root
    for child in root.children:
        yield from nodes(child)


def find(root, role, name=None):
    return [n for n in nodes(root) if n.role == role and (name is None or n.name == name)]


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "trimbola":
            return app
    return None


def window(app, role, name):
    def found():
        tree = read_tree(app)
        if tree is None:
            return None
        matches = [n for n in find(tree, role, name) if n.showing]
        return matches[0] if matches else None

    return wait_for(found)


def focus_main(pid):
    def main_window():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""],
                             capture_output=True, text=True).stdout.split()
        for wid in ids:
            title = subprocess.run(["xdotool", "getwindowname", wid],
                                   capture_output=True, text=True).stdout.strip()
            if title == CAPTION:
                return wid
        return None

    wid = wait_for(main_window)
    if not wid:
        sys.exit("no window \"%s\"" % CAPTION)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.2)


def no_unnamed_controls(root, where):
    for node in nodes(root):
        if node.role in ("push button", "text", "check box", "radio button", "link",
                         "menu item", "panel"):
            check(node.name, "%s: a %s without a name" % (where, node.role))
    check(not [n for n in nodes(root) if n.role == "frame" and n is not root],
          "%s: bevels exposed as frames" % where)


def check_main(app):
    frame = window(app, "frame", CAPTION)
    check(frame, "no frame named %s" % CAPTION)
    if not frame:
        return
    labels = {n.name for n in find(frame, "label")}
    check("Всего ответов:  0" in labels, "counter 'Всего ответов:  0' not read as its text")
    check("Правильных ответов: 0" in labels, "counter 'Правильных ответов: 0' not read")
    check([n for n in labels if re.fullmatch(r"[A-Z]+ (plus|minus) [A-Z]+ is ", n)],
          "no label holds the question: %s" % sorted(labels))
    answer = find(frame, "text", "Ответ")
    check(answer and answer[0].description == "Напиши ответ цифрами и нажми Enter",
          "answer field not named and described")
    check(find(frame, "push button", "Продолжить"), "no continue button")
    check([n for n in find(frame, "menu item") if n.name == "Настройки"]
          and [n for n in find(frame, "menu item") if n.name == "О программе"],
          "menu items not named")
    status = find(frame, "status bar")
    check(status and len(find(status[0], "notification")) == 2,
          "no spoken status area with its two lines")
    no_unnamed_controls(frame, "main window")


def check_settings(app):
    dialog = window(app, "dialog", "Настройка программы")
    check(dialog, "the settings dialog did not open with F10 and Enter")
    if not dialog:
        return
    group = find(dialog, "panel")
    check(group and group[0].name.startswith("Выберите язык на котором будут задаваться"),
          "language group not named after its caption")
    # The designed items first; a language added to the table brings one more.
    items = [n.name for n in group[0].children] if group else []
    check(items[:3] == ["Немецкий", "Английский", "Русский"] and all(items), "language items")
    check(find(dialog, "check box", "Запустить внешнюю программу при"), "prize check box")
    fields = {n.name for n in find(dialog, "text") if n.focusable}
    for name in ("Запустить внешнюю программу при правильных ответах", "Внешняя программа",
                 "Диапазон ответов от 0 до", "Задержка между вопросами при правильном ответе, сек."):
        check(name in fields, "no field named '%s' (fields: %s)" % (name, sorted(fields)))
    for name in ("Обзор . . .", "Готово", "Отмена", "Сохранить"):
        check(find(dialog, "push button", name), "no button '%s'" % name)
    no_unnamed_controls(dialog, "settings dialog")


def check_about(app, opened, version):
    dialog = window(app, "dialog", "О программе")
    check(dialog, "the about window did not open with F10, Right and Enter")
    if not dialog:
        return
    labels = {n.name for n in find(dialog, "label")}
    for text in ("Тримбола на немецком", "Программа-тренинг для детей", "Версия " + version,
                 "Автор: Вера Вексмор", "Mail to:", "Home page:"):
        check(text in labels, "about window: no label '%s'" % text)
    links = {n.name: n for n in find(dialog, "link")}
    for name, hint in (("trimbola@vexmoor.org", "Пишите сюда"),
                       ("https://vexmoor.org/trimbola", "Заходите сюда")):
        link = links.get(name)
        check(link, "about window: no link '%s' (links: %s)" % (name, sorted(links)))
        if link:
            check(link.actions == ["Press"], "link %s actions %s" % (name, link.actions))
            check(link.description == hint, "link %s described as %r" % (name, link.description))
            check(not link.focusable, "link %s takes the focus" % name)
    focusable = [n.name for n in nodes(dialog) if n.focusable]
    check(focusable == ["OK"], "about window: tab stops %s" % focusable)
    home = links.get("https://vexmoor.org/trimbola")
    if home:
        home.obj.queryAction().doAction(0)
        check(wait_for(lambda: os.path.exists(opened) and open(opened).read().strip()),
              "the home page link's press action opened nothing")
        if os.path.exists(opened):
            check(open(opened).read().strip() == "https://vexmoor.org/trimbola",
                  "the link opened %r" % open(opened).read())
    no_unnamed_controls(dialog, "about window")


def main():
    program, version = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as config:
        os.makedirs(os.path.join(config, "Vexmoor"))
        with open(os.path.join(config, "Vexmoor", "Trimbola.reg"), "w", newline="") as f:
            f.write("\r\n".join(["Windows Registry Editor Version 5.00", "",
                                 r"[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]",
                                 '"Langwige"=dword:00000002', '"CheckPrise"=dword:00000001',
                                 ""]))
        # The web browser stands in for the system's: it writes down the address it is given.
        opened = os.path.join(config, "opened")
        browser = os.path.join(config, "browser")
        with open(browser, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$1" > "%s"\n' % opened)
        os.chmod(browser, 0o755)
        env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=config, DEFAULT_BROWSER=browser)
        trainer = subprocess.Popen([program], env=env)
        try:
            app = wait_for(the_app)
            if not app:
                sys.exit("the trainer did not appear on the accessibility bus")
            focus_main(trainer.pid)
            check_main(app)
            keys("F10", "Return")
            check_settings(app)
            keys("Escape")
            focus_main(trainer.pid)
            keys("F10", "Right", "Return")
            check_about(app, opened, version)
            keys("Return")
        finally:
            trainer.kill()
            trainer.wait()
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
    print("ok: names, roles and actions of the three windows")


main()
