#pragma once
// Creating a Firebird database and building the suite database substitute in it from
// the numbered scripts of db/schema (compiled in as a resource).

#include "app/configuracao/Credenciais.h"

#include <QString>
#include <QStringList>

namespace mavik {

class ConexaoFB;

// Creates an empty database (dialect 3, WIN1252, page size 8192, forced writes off:
// these are the demo's and the tests' databases). `textoBanco` is a
// local path or "server[/port]:path". Raises ErroBanco.
void criarBancoDados(const QString& textoBanco, const Credenciais& credenciais);

// The statements of a script, in order: comments dropped, "SET TERM" honoured,
// COMMIT statements dropped (each statement is committed as it runs).
QStringList dividirScript(const QString& script);

// The names of the compiled-in schema scripts, in the order they run.
QStringList scriptsDoEsquema();
QString textoDoScript(const QString& nome);

// Runs every schema script on `conexao`. Raises ErroBanco naming the script.
void aplicarEsquema(ConexaoFB& conexao);

// Runs one script text (a fixture, a schema script). Raises ErroBanco.
void executarScript(ConexaoFB& conexao, const QString& script, const QString& origem = {});

}  // namespace mavik
