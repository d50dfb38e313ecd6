#pragma once
// The command lines of the module's programs read with QCommandLineParser, whose own
// errors are English texts followed by an exit with status 1 (which our programs use for
// "done with errors"). Here the errors become Portuguese texts, and the caller refuses
// the line with its own status.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace mavik {

// Parses `argumentos` (the program name first). On failure answers false and puts the
// Portuguese reason in `erro`.
bool analisarLinhaComando(QCommandLineParser& parser, const QStringList& argumentos, QString& erro);

// In place of QCommandLineParser::process: the program's arguments parsed; an error is
// written on stderr in Portuguese and answers false (the caller exits with its "refused"
// status); --help shows the help and ends the process with status 0.
bool processarLinhaComando(QCommandLineParser& parser, const QCoreApplication& app);

}  // namespace mavik
