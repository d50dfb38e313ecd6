#pragma once
// The data layer's own failures, raised with the texts the error handler looks for
// ("Field 'X' not found", "Field 'X' must have a value", ...).

#include "app/erros/Erros.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QString>

namespace mavik {

// "conjunto: Field 'X' not found" ("Field 'X' not found" without a result-set name).
[[noreturn]] void campoNaoEncontrado(const QString& nomeCampo, const QString& conjunto = {});
// "Field 'X' must have a value".
[[noreturn]] void campoObrigatorio(const QString& nomeCampo);
// "Cannot perform this operation on a closed dataset".
[[noreturn]] void conjuntoFechado();
// "Record not found or changed by another user": an update or delete found no row.
[[noreturn]] void registroAlterado();

// The field `nome` of a result row (names compared without regard to case); raises
// campoNaoEncontrado naming `conjunto` when the result has no such column.
QSqlField campo(const QSqlRecord& registro, const QString& nome, const QString& conjunto = {});
// The value of a column that must be filled; raises campoObrigatorio when it is null
// or blank.
QVariant valorObrigatorio(const QSqlRecord& registro, const QString& nome, const QString& conjunto = {});

}  // namespace mavik
