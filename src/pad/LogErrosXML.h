#pragma once
// The generation error log on disk, in the client-dataset XML data packet: a DATAPACKET
// with the METADATA of the six stored fields and one ROW per entry in ROWDATA. The
// computed CORRIGIR is not stored.

#include "pad/LogErrosPAD.h"

#include <QString>
#include <QStringList>

namespace mavik {

// Written empty at the start of every run, in the executable's folder.
inline const QString kLogErrosInicio = QStringLiteral("LOG_ERROS_MAVRIK.XML");
// Holds the entries of the last run, in the current folder.
inline const QString kLogErrosUltimaExecucao = QStringLiteral("LOG_ERROS_MAVIK.XML");

// The data packet of the log (one line, as the platform writes it).
QString xmlLogErros(const LogErrosPAD& log);
// Writes the data packet (UTF-8) in place of `arquivo`. Raises ErroArquivo.
void gravarLogErros(const QString& arquivo, const LogErrosPAD& log);
// Writes it to `arquivo` or, when that folder refuses it (an installed program's
// read-only folder), to the same name in `pastaAlternativa` (the user's application-data
// folder), created when missing. Returns the file written. Raises ErroArquivo when both fail.
QString gravarLogErrosOuAlternativo(const QString& arquivo, const LogErrosPAD& log,
                                    const QString& pastaAlternativa);

// The "Erros" memo form of the log: "TIPO: ", "ID: ", "ERRO: ", "SOLUCAO: " and a line
// with one space, per entry.
QStringList linhasLogErros(const LogErrosPAD& log);
QStringList linhasLogErros(const QList<ErroPAD>& entradas);

}  // namespace mavik
