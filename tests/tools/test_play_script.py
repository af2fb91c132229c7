"""make play as a player meets it, without a display: a setting it cannot
play with is refused in one line of its own, and when the DOSBox window
closes, it says where the best list is and how to see it. The build and
DOSBox are stood in for; the script runs from a copy of tools/, so the
real play/ folder is never touched."""

import shutil
import subprocess

import pytest

from stand_ins import REPOSITORY, plain_environment, stand_ins

SCORE_REFUSED = ("FRUXOLIN_SCORE={} is refused: it takes one to six digits (001234) or none;"
                 " leave it unset to play the game.")
NO_DISPLAY = "make play opens a DOSBox window, but there is no display (DISPLAY is not set)."


@pytest.mark.parametrize("settings, refusal", [
    pytest.param({"FRUXOLIN_SCORE": "12x"}, SCORE_REFUSED.format("12x"), id="a letter"),
    pytest.param({"FRUXOLIN_SCORE": "1234567"}, SCORE_REFUSED.format("1234567"),
                 id="seven digits"),
    pytest.param({"FRUXOLIN_SCORE": "-42"}, SCORE_REFUSED.format("-42"), id="a sign"),
    pytest.param({"FRUXOLIN_SCORE": "none;exit"}, SCORE_REFUSED.format("none;exit"),
                 id="a command after none"),
    pytest.param({"DISPLAY": ""}, NO_DISPLAY, id="no display"),
])
def test_a_refused_setting_ends_make_play_with_the_refusal_alone(settings, refusal, tmp_path):
    build = tmp_path / "build"
    environment = plain_environment(**{"DISPLAY": ":99", **settings})
    made = subprocess.run(["make", "--no-print-directory", "-C", str(REPOSITORY), "play",
                           f"BUILD={build}"], env=environment, capture_output=True, text=True)
    assert (made.stdout, made.stderr) == ("", refusal + "\n")
    assert not build.exists()
    # Run by itself, the script fails.
    script = subprocess.run(["sh", str(REPOSITORY / "tools" / "play.sh"), str(build)],
                            env=environment, capture_output=True, text=True)
    assert (script.returncode, script.stderr) == (3, refusal + "\n")


# What the stand-in DOSBox does in the folder it mounts as C: before its
# window closes.
LIST_SAVED = 'printf "%-18s 21.12.26 18:05 001234" Anna >"$drive/FRUXOLIN.HIG"'
NOTHING_SAVED = ":"


@pytest.mark.parametrize("game, last_lines", [
    pytest.param(LIST_SAVED, [
        "The best list of your games is play/FRUXOLIN.HIG. To see it:",
        "  make bestlist && build/bestlist/tools/bestlist show play/FRUXOLIN.HIG"], id="a list"),
    pytest.param(NOTHING_SAVED, [
        "No game has ended yet, so there is no best list (play/FRUXOLIN.HIG) yet."], id="none"),
])
def test_the_end_of_make_play_says_where_the_best_list_is(game, last_lines, tmp_path):
    copy = tmp_path / "repository"
    (copy / "tools").mkdir(parents=True)
    for script in ("play.sh", "logged_step.sh"):
        shutil.copy(REPOSITORY / "tools" / script, copy / "tools")
    path = stand_ins(tmp_path / "bin", {
        "make": 'for setting; do case $setting in BUILD=*) build=${setting#BUILD=} ;; esac; done\n'
                'mkdir -p "$build/dos"\n'
                'touch "$build/dos/TESSMORA.COM" "$build/dos/FRUXOLIN.EXE"',
        "dosbox": 'drive=$(sed -n \'s/^mount c "\\(.*\\)"$/\\1/p\' "$2")\n' + game,
    })
    played = subprocess.run(["sh", "tools/play.sh", "build"], cwd=copy, capture_output=True,
                            text=True, env=plain_environment(PATH=path, DISPLAY=":99"))
    assert (played.returncode, played.stderr) == (0, "")
    assert played.stdout.splitlines()[-len(last_lines):] == last_lines
    assert (copy / "play" / "FRUXOLIN.HIG").exists() == (game == LIST_SAVED)
