// The current drive and folder, which DOS shares with a child: kept before
// each child runs and put back right after it, whatever drive or folder
// the child went to, so that the files named without a path (the best
// list, the game) stay those of the folder the launcher was started in.
#pragma once

namespace platform {

void KeepCurrentFolder();
// A folder that is gone since ends the run with its failure.
void PutBackCurrentFolder();

}  // namespace platform
