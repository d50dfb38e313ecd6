/*
 * Creates a Firebird database through the client library's C interface and fills it by running SQL
 * scripts compiled into the program. criarBancoDados works with handles of its own and detaches at
 * the end, so the caller opens a ConexaoFB separately before calling aplicarEsquema. From there
 * each script's text is read, split by dividirScript and run statement by statement on that
 * connection. Failures surface as exceptions, and the first one ends the run.
 */
#include "app/banco/EsquemaBanco.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"

#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mavik {
namespace {

QString textoStatus(const ISC_STATUS* status) {
  QString texto;
  char buffer[1024];
  // fb_interpret advances this copy of the pointer one message per call and returns zero at the
  // end, so the caller's vector stays untouched.
  const ISC_STATUS* vetor = status;
  while (fb_interpret(buffer, sizeof buffer, &vetor)) {
    if (!texto.isEmpty()) texto += QLatin1Char('\n');
    texto += QString::fromLocal8Bit(buffer);
  }
  return texto;
}

QString aspas(const QString& s) {
  QString r = s;
  r.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

}  // namespace

void criarBancoDados(const QString& textoBanco, const Credenciais& credenciais) {
  // Both values go into one arg() call, so a path that contains "%2" is not taken for a
  // placeholder.
  QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(aspas(textoBanco), aspas(credenciais.usuario));
  if (!credenciais.senha.isEmpty()) sql += QStringLiteral(" PASSWORD ") + aspas(credenciais.senha);
  sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252");
  const QByteArray comando = sql.toLocal8Bit();

  ISC_STATUS_ARRAY status{};
  isc_db_handle banco = 0;
  isc_tr_handle transacao = 0;
  // CREATE DATABASE runs without an attachment, hence the zero handles; the call fills `banco`.
  // Length 0 means the text ends at its null byte, and 3 is the dialect.
  if (isc_dsql_execute_immediate(status, &banco, &transacao, 0, comando.constData(), 3, nullptr))
    throw ErroBanco(textoStatus(status));
  isc_detach_database(status, &banco);

  // Databases made here are the demo's and the tests': asynchronous writes make building
  // them many times faster. The setting lives in the database header.
  const QByteArray usuario = credenciais.usuario.toLocal8Bit();
  const QByteArray senha = credenciais.senha.toLocal8Bit();
  QByteArray dpb;
  dpb.append(char(isc_dpb_version1));
  // Each item is a code, one length byte and the value: a user of six letters gives the code, 6
  // and the letters.
  auto item = [&dpb](char codigo, const QByteArray& valor) {
    dpb.append(codigo);
    dpb.append(char(valor.size()));
    dpb.append(valor);
  };
  item(char(isc_dpb_user_name), usuario);
  if (!senha.isEmpty()) item(char(isc_dpb_password), senha);
  item(char(isc_dpb_force_write), QByteArray(1, '\0'));
  const QByteArray nome = textoBanco.toLocal8Bit();
  banco = 0;
  if (isc_attach_database(status, 0, nome.constData(), &banco, short(dpb.size()), dpb.constData()))
    throw ErroBanco(textoStatus(status));
  isc_detach_database(status, &banco);
}

QStringList dividirScript(const QString& script) {
  QStringList comandos;
  QString terminador = QStringLiteral(";");
  QString atual;
  const qsizetype n = script.size();
  static const QRegularExpression setTerm(
      QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);

  // Clears `atual` before any return, so SET TERM, COMMIT and empty statements leave nothing
  // behind for the next one.
  auto fechar = [&]() {
    const QString cmd = atual.trimmed();
    atual.clear();
    if (cmd.isEmpty()) return;
    // After "SET TERM ^ ;" the captured "^" ends statements, until "SET TERM ; ^" restores the
    // semicolon.
    const auto m = setTerm.match(cmd);
    if (m.hasMatch()) {
      terminador = m.captured(1);
      return;
    }
    if (cmd.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0 ||
        cmd.compare(QStringLiteral("COMMIT WORK"), Qt::CaseInsensitive) == 0)
      return;
    comandos << cmd;
  };

  qsizetype i = 0;
  while (i < n) {
    const QChar c = script.at(i);
    // Stops at the line break, which is then copied and keeps the words around the comment apart.
    if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
      while (i < n && script.at(i) != QLatin1Char('\n')) ++i;
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
      const qsizetype fim = script.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 2;
      continue;
    }
    // Quoted text is copied whole, so terminators and comment marks inside it don't count. A
    // doubled quote stays inside: 'a'';b' is one piece.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      qsizetype j = i + 1;
      while (j < n) {
        if (script.at(j) == c) {
          if (j + 1 < n && script.at(j + 1) == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      atual += script.mid(i, j - i + 1);
      i = j + 1;
      continue;
    }
    if (script.mid(i, terminador.size()) == terminador) {
      fechar();
      i += terminador.size();
      continue;
    }
    atual += c;
    ++i;
  }
  // The last statement may lack a terminator.
  fechar();
  return comandos;
}

QStringList scriptsDoEsquema() {
  QDir dir(QStringLiteral(":/esquema"));
  // Ordered by name as text, so "10_x.sql" would run before "2_x.sql".
  QStringList nomes = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  return nomes;
}

QString textoDoScript(const QString& nome) {
  QFile f(QStringLiteral(":/esquema/") + nome);
  if (!f.open(QIODevice::ReadOnly)) throw ErroMavik(QStringLiteral("Script não encontrado: ") + nome);
  return QString::fromUtf8(f.readAll());
}

void executarScript(ConexaoFB& conexao, const QString& script, const QString& origem) {
  for (const QString& comando : dividirScript(script)) {
    try {
      conexao.executar(comando);
    } catch (const ErroBanco& e) {
      QString texto = e.mensagem();
      if (!origem.isEmpty()) texto = origem + QStringLiteral(": ") + texto;
      // Only the first 300 characters of the statement are quoted. Statements run before the
      // failing one are not undone here.
      throw ErroBanco(texto + QStringLiteral("\n") + comando.left(300));
    }
  }
}

void aplicarEsquema(ConexaoFB& conexao) {
  const QStringList nomes = scriptsDoEsquema();
  // Without this check an empty resource would pass for a schema successfully applied.
  if (nomes.isEmpty()) throw ErroMavik(QStringLiteral("Nenhum script de estrutura encontrado."));
  for (const QString& nome : nomes) executarScript(conexao, textoDoScript(nome), nome);
}

}  // namespace mavik
