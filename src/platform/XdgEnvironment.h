#pragma once

// The XDG base directory variables (XDG_DATA_HOME and its kin) as the XDG rules read them: a
// relative path in one of them is invalid and ignored, so that where the notes live never depends
// on the folder the application was started from.
namespace XdgEnvironment {

// Removes every relative path from the XDG variables of this process (and of the programs it
// starts): a variable holding one is unset, and a list loses its relative entries.
void ignoreRelativePaths();

} // namespace XdgEnvironment
