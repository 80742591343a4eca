"""Uses Tessel Notes the way a screen reader user does, through the accessibility bus (AT-SPI):
controls are found by their accessible names, pressed through their actions, and the list rows
are read back as the user would hear them."""
import re
import sys
import time

import pyatspi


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


def descendants(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def wait_for(app, role, name, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for node in descendants(app):
            if node.getRoleName() == role and showing(node) and (
                node.name == name if isinstance(name, str) else name.match(node.name or "")
            ):
                return node
        time.sleep(0.2)
    fail(f"no visible {role} named {name if isinstance(name, str) else name.pattern!r}")


def press(node):
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == "Press":
            actions.doAction(index)
            return
    fail(f"{node.name!r} cannot be pressed")


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def wait_until(condition, what, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.1)
    fail(what)


def press_key(keysym):
    """A key on the keyboard, as the user presses it, to whatever has the focus."""
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def note_rows(app):
    return [
        node
        for node in descendants(app)
        if node.getRoleName() == "list item" and showing(node) and ", " in (node.name or "")
    ]


def write_note(app, option, text):
    press(wait_for(app, "push button", option))
    editor = wait_for(app, "text", "Note text")
    save = wait_for(app, "push button", "Save")
    editor.queryEditableText().setTextContents(text)
    wait_until(lambda: sensitive(save), "Save never became available")
    press(save)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def delete_first_with_keyboard(app):
    """Deletes the first note as a keyboard user does: to the list, Home, Delete, confirm."""
    target = note_rows(app)[0].name
    notes_list = wait_for(app, "list", "Notes")
    for _ in range(12):
        if focused(notes_list) or any(focused(row) for row in note_rows(app)):
            break
        press_key(0xFF09)  # Tab
        time.sleep(0.2)
    else:
        fail("Tab never reached the list of notes")
    press_key(0xFF50)  # Home: the first note
    wait_until(lambda: focused(note_rows(app)[0]), "the first note never took the focus")
    press_key(0xFFFF)  # Delete
    press(wait_for(app, "push button", "Delete"))
    wait_until(
        lambda: target not in [row.name for row in note_rows(app)],
        f"the note {target!r} is still listed after its deletion",
    )
    return target


def nameless_controls(app):
    controls = {"push button", "text", "check box", "toggle button", "combo box", "spin button"}
    return [
        node.getRoleName()
        for node in descendants(app)
        if node.getRoleName() in controls and showing(node) and not node.name
    ]


app = application("tessel-notes")

# Empty store: the prompt and one button per option.
wait_for(app, "label", "Add your first note that expires in:")
press(wait_for(app, "push button", "2 Hours"))

# The composer: Save stays unavailable until there is text.
editor = wait_for(app, "text", "Note text")
wait_for(app, "label", "Expires in 2 Hours")
save = wait_for(app, "push button", "Save")
if sensitive(save):
    fail("Save is available with an empty note")
if nameless_controls(app):
    fail(f"controls without a name in the composer: {nameless_controls(app)}")
editor.queryEditableText().setTextContents("Milk\n- oat")
deadline = time.time() + 5
while not sensitive(save) and time.time() < deadline:
    time.sleep(0.1)
press(save)

# The new note is read as its first line, its day and its time left.
row = wait_for(app, "list item", re.compile(r"^Milk, .+, (1h 59m|2h 0m)$"))
print(f"screen reader walkthrough: the list reads {row.name!r}")

# Two more notes, then two deletions with the keyboard, each in an editing session of its own.
write_note(app, "1 Day", "Bread")
wait_for(app, "list item", re.compile(r"^Bread, "))
write_note(app, "1 Week", "Eggs")
wait_for(app, "list item", re.compile(r"^Eggs, "))
for session in range(2):
    press(wait_for(app, "push button", "Edit"))
    wait_for(app, "push button", "Finished")
    if nameless_controls(app):
        fail(f"controls without a name on the main screen: {nameless_controls(app)}")
    deleted = delete_first_with_keyboard(app)
    print(f"screen reader walkthrough: deleted {deleted!r}")
    # The confirmed deletion ends editing.
    wait_for(app, "push button", "Edit")
remaining = [row.name for row in note_rows(app)]
if len(remaining) != 1 or not remaining[0].startswith("Milk, "):
    fail(f"expected only the first note to remain, the list reads {remaining!r}")

# The settings: rename "2 Hours" to "Two hours" with an interval of one hour.
press(wait_for(app, "push button", "Settings"))
wait_for(app, "label", re.compile(r"^App Version: "))
if nameless_controls(app):
    fail(f"controls without a name in the settings: {nameless_controls(app)}")
press(wait_for(app, "push button", "Expiration Options"))
press(wait_for(app, "push button", "2 Hours"))
name = wait_for(app, "text", "Option name")
name.queryEditableText().setTextContents("Two hours")
hours = wait_for(app, "spin button", "Hours")
hours.queryValue().currentValue = 1
wait_for(app, "label", "Selected Interval: 0 days, 1 hours, 0 minutes")
if nameless_controls(app):
    fail(f"controls without a name in the option editor: {nameless_controls(app)}")
press(wait_for(app, "push button", "Save"))
wait_for(app, "label", "Changes saved successfully!")
# Two seconds later the editor returns to the list, which shows the new name.
wait_for(app, "push button", "Two hours", timeout=10)
press(wait_for(app, "push button", "Back"))
press(wait_for(app, "push button", "Back"))

# A note started with the renamed option expires an hour after it is saved.
write_note(app, "Two hours", "Tea")
row = wait_for(app, "list item", re.compile(r"^Tea, .+, (0h 59m|59m|1h 0m)$"))
print(f"screen reader walkthrough: the list reads {row.name!r}")
print("screen reader walkthrough: ok")
