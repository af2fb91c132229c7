"""The launcher's arrow in screenshots: where it starts, and the rectangle
it is held to while the name is entered and at the replay question."""

from harness import launcher_screens as shown
from harness.launcher_session import move_pointer, point_at, wait_for_arrow, wait_for_replay_box
from harness.mouse_pointer import HOST_BOTTOM, HOST_RIGHT, NAME_ENTRY_WINDOW, REPLAY_WINDOW

START = (44, 77)


def expect_held_to(session, window):
    """The host pointer at the DOSBox window's corners puts the arrow at
    the driver window's corners; in between it goes where it is put."""
    left, top, right, bottom = window
    move_pointer(session, 0, 0, (left, top))
    move_pointer(session, HOST_RIGHT, HOST_BOTTOM, (right, bottom))
    point_at(session, (left + right) // 2, (top + bottom) // 2, window)


def test_the_arrow_is_held_to_the_panel_and_then_to_the_question(dosbox):
    session = dosbox(["set FRUXOLIN_SCORE=1", "TESSMORA.COM"])
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    wait_for_arrow(session, START)
    expect_held_to(session, NAME_ENTRY_WINDOW)

    session.key("enter")
    wait_for_replay_box(session)
    left, top, _, _ = REPLAY_WINDOW
    wait_for_arrow(session, (left, top))
    expect_held_to(session, REPLAY_WINDOW)
    session.key("n")
    session.wait_for_exit()
