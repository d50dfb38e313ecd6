#pragma once
// Who wants to know every statement the module sends to the database: the whole-run
// benchmark records them to run them again on the engine alone. Nothing is told while
// no observer is set (the module's normal case: one pointer test per statement).

#include <QString>
#include <QVariantList>

namespace mavik {

using ObservadorSql = void (*)(const QString& sql, const QVariantList& parametros);

// Sets the observer (nullptr: none). Not for the module's own use.
void definirObservadorSql(ObservadorSql observador);
// Called by ConexaoFB and CursorFB before each statement.
void notificarSql(const QString& sql, const QVariantList& parametros);

}  // namespace mavik
