// The release's number, written only here: the best list's title line
// shows it, and the archives a player copies onto a DOS PC are named by
// it (release/build_archives.py reads this line).
#pragma once

// A plain macro, so that it joins the title line's literal.
#define TESSMORA_VERSION "1.0"
