#pragma once
// On POSIX systems the Firebird client library catches SIGINT and SIGTERM itself and,
// from a thread of its own, shuts down every connection of the process. That races
// whatever the program is doing with them: a run then fails with the library's English
// "connection shutdown", or crashes inside the library, instead of stopping as the
// person asked; a window stays open over dead connections.
//
// desviarDesligamentoPorSinal() refuses that shutdown and hands the request to the
// program: the connections stay usable, and the library calls `aoSinal` instead, so the
// program stops the way it chooses (after the current file, closing its window). Call
// it once at start, before any connection opens. `aoSinal` runs on a thread of the
// library: it may only set an atomic flag or write to a pipe. Other shutdowns (the
// process exiting) go on as before.

namespace mavik {

void desviarDesligamentoPorSinal(void (*aoSinal)());

// Ends the process with `codigo` once stdio is flushed, without detaching from the
// databases. For the end of a run stopped by a signal: there the embedded engine's
// detach was seen to spin forever at full CPU, deaf to further signals (a child process
// had run and SIGINT came while inherited as ignored, as in a script's background job).
// Call it only when every transaction has ended (committed or rolled back): the engine
// is then safe to leave as after any abrupt end, its files and locks released by the
// system and its shared tables recovered by the next process that opens the database.
[[noreturn]] void encerrarSemDesanexar(int codigo);

}  // namespace mavik
