"""Uses Tessel Notes the way a screen reader user does, through the accessibility bus (AT-SPI):
controls are found by their accessible names, pressed through their actions, and the list rows
are read back as the user would hear them.

Every screen on the way is checked as such a user meets it: every control says what it is, every
image says what it shows (or stays out of the way as decoration), and Tab goes through the
controls in reading order, top to bottom and left to right, the bar first."""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

TAB = 0xFF09
RETURN = 0xFF0D
HOME = 0xFF50
DELETE = 0xFFFF

# What a user operates: each of these must say what it is.
CONTROL_ROLES = {
    "push button",
    "toggle button",
    "check box",
    "radio button",
    "switch",
    "text",
    "password text",
    "entry",
    "spin button",
    "list item",
    "combo box",
    "slider",
    "menu item",
    "check menu item",
    "radio menu item",
    "page tab",
}
# Controls that Tab stops at. Items are reached through their list or menu, with the arrow keys.
TAB_STOP_ROLES = (CONTROL_ROLES | {"list"}) - {
    "list item",
    "menu item",
    "check menu item",
    "radio menu item",
    "page tab",
}
IMAGE_ROLES = {"image", "icon"}

# How long Tab may take to move the focus before it counts as staying where it is. Only a screen
# with a single control, or one whose Tab goes nowhere, waits this long.
FOCUS_MOVE_TIMEOUT = 5.0

DEFAULT_PAIR = "#00AECF, #C6F6FF"


def fail(message):
    print(f"screen reader walkthrough: {message}")
    sys.exit(1)


def application(name, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(index)
            if candidate is not None and candidate.name == name:
                return candidate
        time.sleep(0.2)
    fail(f"the application {name!r} never appeared on the accessibility bus")


def has_state(node, state):
    return node.getState().contains(state)


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def sensitive(node):
    return has_state(node, pyatspi.STATE_SENSITIVE)


def focused(node):
    return has_state(node, pyatspi.STATE_FOCUSED)


def children(node):
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except GLib.Error:
            continue  # went away while we looked
        if child is not None:
            yield child


def shown(node):
    """The node and everything under it that is on the screen; hidden parts are not entered."""
    try:
        if not showing(node) and node.getRoleName() != "application":
            return
    except GLib.Error:
        return
    yield node
    for child in children(node):
        yield from shown(child)


def same(a, b):
    return a is not None and b is not None and a.path == b.path


def names_match(node, name):
    """Whether the node's name is `name`, a text or a pattern."""
    return node.name == name if isinstance(name, str) else bool(name.match(node.name or ""))


def wait_for(app, role, name, timeout=10, enabled=False):
    """A control on the screen with this role and name (a text or a pattern); `enabled` skips
    those that cannot be used now, such as the ones under a sheet."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            for node in shown(app):
                if (
                    node.getRoleName() == role
                    and names_match(node, name)
                    and (not enabled or sensitive(node))
                ):
                    return node
        except GLib.Error:
            pass  # a screen changed while we looked: look again
        time.sleep(0.1)
    fail(f"no visible {role} named {name if isinstance(name, str) else name.pattern!r}")


def press(node):
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == "Press":
            actions.doAction(index)
            return
    fail(f"{node.name!r} cannot be pressed")


def press_button(app, name, timeout=10):
    press(wait_for(app, "push button", name, timeout=timeout, enabled=True))


def wait_until(condition, what, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.05)
    fail(what)


def wait_for_keyboard(node, what):
    """Waits until `node`, which the screen gives the keyboard to as it appears, has it for good.
    The screen asks for it a tenth of a second after appearing, and the request moves the focus
    back there even after a Tab; as the focus may have landed there before (it moves on from a
    control that goes away), nothing but the time says when the request has been served."""
    wait_until(lambda: focused(node), f"{what} never took the keyboard")
    time.sleep(1.0)
    if not focused(node):
        fail(f"{what} lost the keyboard before anything was pressed")


def press_key(keysym):
    """A key on the keyboard, as the user presses it, to whatever has the focus."""
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


# --- What a screen reader user meets on a screen -------------------------------------------------


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def describe(node):
    """The control as a message can name it: by its name, or else by what is known about it."""
    role = node.getRoleName()
    if node.name:
        return f"{role} {node.name!r}"
    words = [f"{role} without a name"]
    if node.description:
        words.append(f"described as {node.description!r}")
    x, y, width, height = extents(node)
    words.append(f"at {x},{y} ({width}x{height})")
    parent = node.parent
    while parent is not None and parent.getRoleName() != "application":
        if parent.name:
            words.append(f"in {parent.getRoleName()} {parent.name!r}")
            break
        parent = parent.parent
    return " ".join(words)


def active_window(app):
    """The window that takes the keyboard: the main window, or an alert over it."""
    for window in children(app):
        if showing(window) and has_state(window, pyatspi.STATE_ACTIVE):
            return window
    fail("no window of the application takes the keyboard")


def reactivate_main_window(app):
    """On a desktop the window manager gives the keyboard back to the main window once an alert
    over it has closed. The virtual display has no window manager: a click on the window's
    title does the same."""
    window = wait_for(app, "filler", "Tessel Notes")
    if has_state(window, pyatspi.STATE_ACTIVE):
        return
    x, y, width, height = extents(wait_for(app, "label", "My Notes"))
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)
    wait_until(
        lambda: has_state(window, pyatspi.STATE_ACTIVE),
        "the main window never took the keyboard back after the alert",
    )


def focus_holder(scope):
    """The control that has the keyboard focus. A list reports its current row as focused even
    when the focus is elsewhere, so rows do not count: the list itself holds the focus."""
    for node in shown(scope):
        if (
            node.getRoleName() != "list item"
            and focused(node)
            and has_state(node, pyatspi.STATE_FOCUSABLE)
        ):
            return node
    return None


def wait_for_focus_move(scope, current):
    """The control the focus moved to from `current`; `current` when it stays there."""
    deadline = time.time() + FOCUS_MOVE_TIMEOUT
    while time.time() < deadline:
        try:
            holder = focus_holder(scope)
        except GLib.Error:
            holder = None  # the screen changed while we looked: look again
        if holder is not None and not same(holder, current):
            return holder
        time.sleep(0.05)
    return current


def same_line(a, b):
    """Two boxes side by side: their middles no further apart than half the lower one's height."""
    middle_a = a[1] + a[3] / 2
    middle_b = b[1] + b[3] / 2
    return abs(middle_a - middle_b) <= min(a[3], b[3]) / 2


def reads_after(a, b):
    """Whether box b comes after box a as the eye reads: below it, or on its line to the right."""
    if same_line(a, b):
        return b[0] > a[0]
    return b[1] > a[1] or (b[1] == a[1] and b[0] > a[0])


def tab_cycle(scope, screen, problems):
    """The controls Tab goes through, from the one that has the focus round to it again."""
    start = focus_holder(scope)
    if start is None:
        press_key(TAB)
        start = wait_for_focus_move(scope, None)
        if start is None:
            problems.append(f"{screen}: Tab puts the keyboard focus on no control")
            return []
    cycle = [start]
    while True:
        press_key(TAB)
        following = wait_for_focus_move(scope, cycle[-1])
        if same(following, cycle[-1]) or same(following, start):
            return cycle
        if any(same(following, visited) for visited in cycle):
            problems.append(
                f"{screen}: Tab goes round through {describe(following)} and never comes back to "
                f"{describe(start)}"
            )
            return cycle
        cycle.append(following)
        if len(cycle) > 50:
            problems.append(f"{screen}: Tab never comes back to {describe(start)}")
            return cycle


def check_tab_order(app, screen, problems):
    scope = active_window(app)
    cycle = tab_cycle(scope, screen, problems)
    if not cycle:
        return
    reported = len(problems)
    # Every control that can be used is on the way.
    for node in shown(scope):
        if (
            node.getRoleName() in TAB_STOP_ROLES
            and sensitive(node)
            and has_state(node, pyatspi.STATE_FOCUSABLE)
            and not any(same(node, stop) for stop in cycle)
        ):
            problems.append(f"{screen}: Tab never reaches {describe(node)}")
    # One way round in reading order: each stop after the one before it, except for the one
    # step from the end back to the first control, the one that reads first.
    boxes = [extents(stop) for stop in cycle]
    topmost = min(boxes, key=lambda box: box[1])
    first = min(
        (index for index, box in enumerate(boxes) if same_line(box, topmost)),
        key=lambda index: boxes[index][0],
    )
    for index, stop in enumerate(cycle):
        following = (index + 1) % len(cycle)
        if following == first or reads_after(boxes[index], boxes[following]):
            continue
        where = "before" if same_line(boxes[index], boxes[following]) else "above"
        problems.append(
            f"{screen}: Tab goes from {describe(stop)} to {describe(cycle[following])}, which "
            f"is {where} it"
        )
    if len(problems) > reported:
        problems.append(f"{screen}: Tab goes " + " -> ".join(describe(stop) for stop in cycle))


def check_screen(app, screen):
    """Fails, naming the screen and the controls, unless everything on the screen can be heard
    and Tab goes through it in reading order."""
    problems = []
    for node in shown(app):
        role = node.getRoleName()
        if role in CONTROL_ROLES and not node.name:
            problems.append(f"{screen}: {describe(node)}")
        elif (
            role not in CONTROL_ROLES
            and role not in IMAGE_ROLES
            and not node.name
            and sensitive(node)
            and has_state(node, pyatspi.STATE_FOCUSABLE)
        ):
            problems.append(f"{screen}: focusable {describe(node)}")
        elif role in IMAGE_ROLES and not node.name and not node.description:
            problems.append(f"{screen}: {describe(node)}, not marked as decoration")
    check_tab_order(app, screen, problems)
    if problems:
        fail("what a screen reader user meets is wrong:\n  " + "\n  ".join(problems))
    print(f"screen reader walkthrough: checked {screen}")


# --- The walk ------------------------------------------------------------------------------------


def note_rows(app):
    return [
        node
        for node in shown(app)
        if node.getRoleName() == "list item" and ", " in (node.name or "")
    ]


def write_note(app, option, text):
    press_button(app, option)
    editor = wait_for(app, "text", "Note text")
    save = wait_for(app, "push button", "Save")
    editor.queryEditableText().setTextContents(text)
    wait_until(lambda: sensitive(save), "Save never became available")
    press(save)


def tab_to_notes(app):
    """Tab until the list of notes has the keyboard, as a keyboard user gets there."""
    window = active_window(app)
    holder = focus_holder(window)
    for _ in range(12):
        if holder is not None and holder.getRoleName() == "list" and holder.name == "Notes":
            return
        press_key(TAB)
        holder = wait_for_focus_move(window, holder)
    fail("Tab never reached the list of notes")


def delete_first_with_keyboard(app, check_confirmation):
    """Deletes the first note as a keyboard user does: to the list, Home, Delete, confirm."""
    target = note_rows(app)[0].name
    tab_to_notes(app)
    press_key(HOME)
    wait_until(lambda: focused(note_rows(app)[0]), "the first note never took the focus")
    press_key(DELETE)
    wait_for(app, "alert", "Confirm Deletion")
    if check_confirmation:
        check_screen(app, "the deletion confirmation")
    press_button(app, "Delete")
    wait_until(
        lambda: target not in [row.name for row in note_rows(app)],
        f"the note {target!r} is still listed after its deletion",
    )
    reactivate_main_window(app)
    return target


def check_web_page(app, link, title):
    """A web page shown from a link: the user hears its title and finds the way back."""
    press_button(app, link)
    wait_for(app, "label", title, timeout=15)
    press_button(app, "Back")
    wait_for(app, "push button", link, enabled=True)
    print(f"screen reader walkthrough: {link!r} shows the page {title!r}")


app = application("tessel-notes")

# Empty store: the prompt and one button per option.
wait_for(app, "label", "Add your first note that expires in:")
check_screen(app, "the main screen without notes")
press_button(app, "2 Hours")

# The composer: Save stays unavailable until there is text. The keyboard is in the text.
editor = wait_for(app, "text", "Note text")
wait_for(app, "label", "Expires in 2 Hours")
save = wait_for(app, "push button", "Save")
if sensitive(save):
    fail("Save is available with an empty note")
wait_for_keyboard(editor, "the composer's text")
editor.queryEditableText().setTextContents("Milk\n- oat")
wait_until(lambda: sensitive(save), "Save never became available", timeout=5)
check_screen(app, "the composer sheet")
press(save)

# The new note is read as its first line, its day and its time left.
row = wait_for(app, "list item", re.compile(r"^Milk, .+, (1h 59m|2h 0m)$"))
print(f"screen reader walkthrough: the list reads {row.name!r}")

# Two more notes, then two deletions with the keyboard, each in an editing session of its own.
write_note(app, "1 Day", "Bread")
wait_for(app, "list item", re.compile(r"^Bread, "))
write_note(app, "1 Week", "Eggs")
wait_for(app, "list item", re.compile(r"^Eggs, "))
check_screen(app, "the main screen with notes")
for session in range(2):
    press_button(app, "Edit")
    wait_for(app, "push button", "Finished")
    if session == 0:
        check_screen(app, "the main screen in editing mode")
    deleted = delete_first_with_keyboard(app, check_confirmation=session == 0)
    print(f"screen reader walkthrough: deleted {deleted!r}")
    # The confirmed deletion ends editing.
    wait_for(app, "push button", "Edit")
remaining = [row.name for row in note_rows(app)]
if len(remaining) != 1 or not remaining[0].startswith("Milk, "):
    fail(f"expected only the first note to remain, the list reads {remaining!r}")

# The note opens with Enter; its editor has the keyboard.
tab_to_notes(app)
press_key(HOME)
press_key(RETURN)
editor = wait_for(app, "text", "Note text")
wait_for_keyboard(editor, "the note's editor")
if editor.queryText().getText(0, -1) != "Milk\n- oat":
    fail(f"the note opened with {editor.queryText().getText(0, -1)!r}")
check_screen(app, "the note detail editor")
press_button(app, "Back")

# The settings: rename "2 Hours" to "Two hours" with an interval of one hour.
press_button(app, "Settings")
wait_for(app, "label", re.compile(r"^App Version: "))
check_screen(app, "the settings")
press_button(app, "Expiration Options")
wait_for(app, "push button", "2 Hours", enabled=True)
check_screen(app, "the expiration options")
press_button(app, "2 Hours")
name = wait_for(app, "text", "Option name")
check_screen(app, "the expiration option editor")
name.queryEditableText().setTextContents("Two hours")
hours = wait_for(app, "spin button", "Hours")
hours.queryValue().currentValue = 1
wait_for(app, "label", "Selected Interval: 0 days, 1 hour, 0 minutes")
press_button(app, "Save")
wait_for(app, "label", "Changes saved successfully!")
# Two seconds later the editor returns to the list, which shows the new name.
wait_for(app, "push button", "Two hours", timeout=10)
press_button(app, "Back")

# The colour options: one of the added pairs, the default pair (which can only be viewed), and a
# new pair in a sheet of its own.
press_button(app, "Color Options")
wait_for(app, "push button", re.compile("^" + re.escape(DEFAULT_PAIR)), enabled=True)
check_screen(app, "the color options")
other = wait_for(
    app, "push button", re.compile(r"^(?!" + re.escape(DEFAULT_PAIR) + r")#[0-9A-F]{6}, ")
)
pair = other.name
press(other)
wait_for(app, "label", "Edit Color")
wait_for(app, "text", "Primary Color")
check_screen(app, f"the color editor of {pair}")
press_button(app, "Back")
press_button(app, re.compile("^" + re.escape(DEFAULT_PAIR)))
wait_for(app, "label", "View Color")
check_screen(app, "the color editor of the default pair (View Color)")
press_button(app, "Back")
press_button(app, "Add")
wait_for(app, "label", "New Color")
wait_for(app, "text", "Primary Color", enabled=True)
check_screen(app, "the New Color sheet")
press_button(app, "Cancel")
wait_for(app, "push button", "Add", enabled=True)
press_button(app, "Back")

# Where the notes are kept, and the pages behind the links.
press_button(app, "Synchronization")
wait_for(app, "push button", "Learn more", enabled=True)
# Off by default: turning it on would start Syncthing, which this walkthrough keeps off the
# network.
wait_for(app, "check box", "Sync with my other computers", enabled=True)
check_screen(app, "the synchronization sheet")
check_web_page(app, "Learn more", "Storage")
press_button(app, "Cancel")
check_web_page(app, "Privacy Policy", "Privacy Policy")
press_button(app, "Back")

# A note started with the renamed option expires an hour after it is saved.
write_note(app, "Two hours", "Tea")
row = wait_for(app, "list item", re.compile(r"^Tea, .+, (0h 59m|59m|1h 0m)$"))
print(f"screen reader walkthrough: the list reads {row.name!r}")
print("screen reader walkthrough: ok")
