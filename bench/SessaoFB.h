#pragma once
// Firebird alone, for the benchmarks that measure a writer against the engine: one
// attachment of the client library in WIN1252 with its own transaction, a statement
// prepared, executed and every row fetched into a buffer and dropped.

#include "app/configuracao/Credenciais.h"
#include "app/texto/Windows1252.h"

#include <ibase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace mavik::bench {

[[noreturn]] inline void falhar(const QString& texto) {
  std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
  std::exit(3);
}

inline void verificar(const ISC_STATUS* status, const char* etapa) {
  if (status[0] != 1 || status[1] == 0) return;
  QString texto = QString::fromLatin1(etapa) + QStringLiteral(": ");
  const ISC_STATUS* v = status;
  char linha[1024];
  while (fb_interpret(linha, sizeof linha, &v) > 0) texto += QString::fromLocal8Bit(linha) + u' ';
  falhar(texto.trimmed());
}

// One attachment of the client library, with its own transaction (the driver's default
// parameters, as the writers' connection uses).
class SessaoFB {
 public:
  SessaoFB(const QString& banco, const Credenciais& credenciais) {
    std::vector<char> dpb{isc_dpb_version1};
    auto item = [&dpb](char codigo, const QByteArray& valor) {
      dpb.push_back(codigo);
      dpb.push_back(static_cast<char>(valor.size()));
      dpb.insert(dpb.end(), valor.begin(), valor.end());
    };
    item(isc_dpb_user_name, credenciais.usuario.toUtf8());
    if (!credenciais.senha.isEmpty()) item(isc_dpb_password, credenciais.senha.toUtf8());
    item(isc_dpb_lc_ctype, QByteArrayLiteral("WIN1252"));
    const QByteArray caminho = QFile::encodeName(banco);
    isc_attach_database(status_, 0, caminho.constData(), &db_, static_cast<short>(dpb.size()), dpb.data());
    verificar(status_, "isc_attach_database");
    isc_start_transaction(status_, &tr_, 1, &db_, 0, nullptr);
    verificar(status_, "isc_start_transaction");
  }
  ~SessaoFB() {
    if (tr_) isc_commit_transaction(status_, &tr_);
    if (db_) isc_detach_database(status_, &db_);
  }

  struct Medida {
    qint64 linhas = 0;
    double prepararMs = 0;
    double executarMs = 0;  // execute and fetch every row
  };

  Medida executar(const QString& sql) {
    Medida m;
    QElapsedTimer relogio;
    relogio.start();
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(status_, &db_, &stmt);
    verificar(status_, "isc_dsql_allocate_statement");
    const QByteArray texto = paraWindows1252(sql);
    std::unique_ptr<char[]> memoria(new char[XSQLDA_LENGTH(1)]());
    auto* saida = reinterpret_cast<XSQLDA*>(memoria.get());
    saida->version = SQLDA_VERSION1;
    saida->sqln = 1;
    isc_dsql_prepare(status_, &tr_, &stmt, 0, texto.constData(), SQL_DIALECT_V6, saida);
    verificar(status_, "isc_dsql_prepare");
    if (saida->sqld > saida->sqln) {
      const short n = saida->sqld;
      memoria.reset(new char[XSQLDA_LENGTH(n)]());
      saida = reinterpret_cast<XSQLDA*>(memoria.get());
      saida->version = SQLDA_VERSION1;
      saida->sqln = n;
      isc_dsql_describe(status_, &stmt, SQL_DIALECT_V6, saida);
      verificar(status_, "isc_dsql_describe");
    }
    // One buffer per column in the server's own type; the rows land there and are dropped.
    std::vector<std::vector<char>> dados(saida->sqld);
    std::vector<short> nulos(saida->sqld);
    for (int i = 0; i < saida->sqld; ++i) {
      XSQLVAR& v = saida->sqlvar[i];
      const int tamanho = v.sqllen + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0);
      dados[i].resize(static_cast<size_t>(tamanho) + 8);
      v.sqldata = dados[i].data();
      v.sqlind = &nulos[i];
    }
    m.prepararMs = relogio.nsecsElapsed() / 1e6;
    relogio.restart();
    isc_dsql_execute(status_, &tr_, &stmt, SQL_DIALECT_V6, nullptr);
    verificar(status_, "isc_dsql_execute");
    // A statement without columns (an update, a procedure with no output) has no rows.
    if (saida->sqld > 0) {
      ISC_STATUS r;
      while ((r = isc_dsql_fetch(status_, &stmt, SQL_DIALECT_V6, saida)) == 0) ++m.linhas;
      if (r != 100) verificar(status_, "isc_dsql_fetch");
    }
    m.executarMs = relogio.nsecsElapsed() / 1e6;
    isc_dsql_free_statement(status_, &stmt, DSQL_drop);
    verificar(status_, "isc_dsql_free_statement");
    return m;
  }

 private:
  ISC_STATUS_ARRAY status_{};
  isc_db_handle db_ = 0;
  isc_tr_handle tr_ = 0;
};

inline int inteiro(const QCommandLineParser& p, const QString& nome, int minimo, int maximo) {
  bool ok = false;
  const int n = p.value(nome).trimmed().toInt(&ok);
  if (!ok || n < minimo || n > maximo)
    falhar(QStringLiteral("--%1 deve ser um número de %2 a %3.").arg(nome).arg(minimo).arg(maximo));
  return n;
}

// The command line shared by the engine-alone benchmarks: --config, --mes, --entidade and
// --sql (a folder for the text of each statement).
struct OpcoesBench {
  QString config;
  int mes = 12;
  int entidade = 1;
  QString pastaSql;
};

inline OpcoesBench lerOpcoesBench(const QCoreApplication& app, const QString& descricao) {
  QCommandLineParser p;
  p.setApplicationDescription(descricao);
  p.addHelpOption();
  p.addOption(
      {QStringLiteral("config"), QStringLiteral("KLOV.INI do município."), QStringLiteral("ARQUIVO")});
  p.addOption({QStringLiteral("mes"), QStringLiteral("Mês de referência (1 a 12)."), QStringLiteral("MM"),
               QStringLiteral("12")});
  p.addOption({QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
               QStringLiteral("N"), QStringLiteral("1")});
  p.addOption({QStringLiteral("sql"), QStringLiteral("Pasta onde gravar o texto de cada consulta."),
               QStringLiteral("PASTA")});
  p.process(app);
  return {p.value(QStringLiteral("config")), inteiro(p, QStringLiteral("mes"), 1, 12),
          inteiro(p, QStringLiteral("entidade"), 1, 999999), p.value(QStringLiteral("sql"))};
}

}  // namespace mavik::bench
