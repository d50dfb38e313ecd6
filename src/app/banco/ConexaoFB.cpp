/*
 * Runs one named QSqlDatabase through its life: the settings are stored first, the connection
 * opens at the first call that needs it, and closing leaves the settings ready for another
 * opening. abrir fills handle_ and servidor_, and the later statements, fetches and transaction
 * calls hand both to a ChamadaFB, so that a cancelled call can raise the watch's reason before the
 * general ErroBanco. emTransacao_ tells whether a transaction is pending; TransacaoFB reads it to
 * decide whether it owns the commit and the rollback.
 */
#include "app/banco/ConexaoFB.h"

#include "app/banco/ObservadorSql.h"
#include "app/banco/VigiaChamadasFB.h"
#include "app/erros/Erros.h"
#include "app/erros/FalhaConexao.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>

namespace mavik {
namespace {

// The increment only has to be atomic for names to differ, so relaxed order is enough; the first
// name is mavik_conexao_1.
QString nomeUnico() {
  static QAtomicInt contador;
  return QStringLiteral("mavik_conexao_%1").arg(contador.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

QString textoErro(const QSqlError& erro) {
  // The driver puts the server's text in databaseText and its own words in driverText.
  QString texto = erro.databaseText().trimmed();
  if (texto.isEmpty()) texto = erro.driverText().trimmed();
  return texto;
}

// Qt replaces a registered connection of the same name, so a given name must be unique among live
// ones.
ConexaoFB::ConexaoFB(const QString& nome) : nome_(nome.isEmpty() ? nomeUnico() : nome) {
  QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome_);
  credenciais_ = Credenciais::doAmbiente();
}

// A transaction still pending here is rolled back, whereas fechar commits it. encerrar's local
// QSqlDatabase is gone before removeDatabase, which needs that no copy or query still uses the
// connection.
ConexaoFB::~ConexaoFB() {
  anexacaoWin1252_.reset();
  encerrar(false);
  QSqlDatabase::removeDatabase(nome_);
}

void ConexaoFB::encerrar(bool confirmarPendente) {
  QSqlDatabase banco = db();
  if (!banco.isOpen()) return;
  retirarAnexacaoVigiada(handle_);
  {
    ChamadaFB vigia(handle_, servidor_);  // a server that stopped answering must not hold the close
    if (emTransacao_ && confirmarPendente)
      banco.commit();
    else if (emTransacao_)
      banco.rollback();
    emTransacao_ = false;
    banco.close();
  }
  handle_ = 0;
}

// To be set before opening: abrir reads the text once, but anexacaoWin1252 reads it again when it
// first attaches.
void ConexaoFB::definirBanco(const QString& textoBanco) { textoBanco_ = textoBanco; }

void ConexaoFB::definirCredenciais(const Credenciais& credenciais) { credenciais_ = credenciais; }

// With false, Qt does not open a closed connection by itself, which would bypass abrir's time
// limit and error causes.
QSqlDatabase ConexaoFB::db() const { return QSqlDatabase::database(nome_, false); }

bool ConexaoFB::aberta() const { return db().isOpen(); }

AnexacaoFB& ConexaoFB::anexacaoWin1252() {
  if (!aberta()) abrir();
  if (!anexacaoWin1252_)
    anexacaoWin1252_ = std::make_unique<AnexacaoFB>(textoBanco_, credenciais_, tempoLimite_);
  return *anexacaoWin1252_;
}

void ConexaoFB::abrir() {
  QSqlDatabase banco = db();
  if (banco.isOpen()) return;
  // The driver cannot limit how long a server may take to answer: an attachment of our
  // own, with the limit, tries the server first.
  if (bancoRemoto(textoBanco_)) {
    if (const auto falha = testarAnexacao(textoBanco_, credenciais_, tempoLimite_))
      throw ErroConexao(textoBanco_, causaFalhaAnexacao(*falha), falha->texto);
  }
  banco.setDatabaseName(textoBanco_);
  banco.setUserName(credenciais_.usuario);
  banco.setPassword(credenciais_.senha);
  banco.setConnectOptions(
      QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252;ISC_DPB_SQL_DIALECT=3;ISC_DPB_SQL_ROLE_NAME=RoleName"));
  if (!banco.open()) {
    const QString texto = textoErro(banco.lastError());
    // The driver hands over the text alone; the library's codes tell the cause.
    const auto falha = testarAnexacao(textoBanco_, credenciais_, tempoLimite_);
    // The second attempt may succeed where the driver failed; there are no codes then, and the
    // driver's text follows a general prefix.
    throw ErroConexao(textoBanco_,
                      falha ? causaFalhaAnexacao(*falha) : QStringLiteral("Erro do Firebird: ") + texto,
                      texto);
  }
  emTransacao_ = false;
  // The driver's handle: the same library's, so the watch can cancel its calls.
  const QVariant handle = banco.driver()->handle();
  handle_ = handle.canConvert<unsigned int>() ? handle.value<unsigned int>() : 0;
  servidor_ = servidorVigiado(textoBanco_);
  servidorRespondeu(servidor_);
  registrarAnexacaoVigiada(handle_, servidor_);
}

void ConexaoFB::fechar() {
  anexacaoWin1252_.reset();
  encerrar(true);  // a pending transaction is committed on close
}

void ConexaoFB::executar(const QString& sql, const QVariantList& parametros) {
  QSqlQuery q = consultar(sql, parametros);
  Q_UNUSED(q);
}

QSqlQuery ConexaoFB::consultar(const QString& sql, const QVariantList& parametros) {
  if (!aberta()) abrir();
  // Notified before it runs, so a statement that fails is reported too.
  notificarSql(sql, parametros);
  QSqlQuery q(db());
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // Covers only the execution; rows are fetched after this method returns, which is why valor sets
  // up its own.
  ChamadaFB vigia(handle_, servidor_);
  bool ok;
  if (parametros.isEmpty()) {
    ok = q.exec(sql);
  } else {
    ok = q.prepare(sql);
    if (ok) {
      for (const QVariant& p : parametros) q.addBindValue(p);
      ok = q.exec();
    }
  }
  if (!ok) {
    const QString texto = textoErro(q.lastError());
    vigia.lancarSeCancelada(texto);
    throw ErroBanco(texto);
  }
  vigia.lancarSeCanceladaAposSucesso();
  return q;
}

QVariant ConexaoFB::valor(const QString& sql, const QVariantList& parametros) {
  QSqlQuery q = consultar(sql, parametros);
  // The first fetch is where an aggregate is computed: it waits for the database too.
  ChamadaFB vigia(handle_, servidor_);
  // A false next() means either no row or a failed fetch; only lastError tells them apart.
  if (q.next()) {
    vigia.lancarSeCanceladaAposSucesso();
    return q.value(0);
  }
  if (q.lastError().isValid()) {
    const QString texto = textoErro(q.lastError());
    vigia.lancarSeCancelada(texto);
    throw ErroBanco(texto);
  }
  vigia.lancarSeCanceladaAposSucesso();
  return {};
}

// Transactions do not nest: a second call changes nothing, and one confirmar ends them all.
void ConexaoFB::iniciarTransacao() {
  if (!aberta()) abrir();
  if (emTransacao_) return;
  ChamadaFB vigia(handle_, servidor_);
  if (!db().transaction()) {
    const QString texto = textoErro(db().lastError());
    vigia.lancarSeCancelada(texto);
    throw ErroBanco(texto);
  }
  emTransacao_ = true;
}

void ConexaoFB::confirmar() {
  if (!emTransacao_) return;
  emTransacao_ = false;
  ChamadaFB vigia(handle_, servidor_);
  if (!db().commit()) {
    const QString texto = textoErro(db().lastError());
    vigia.lancarSeCancelada(texto);
    throw ErroBanco(texto);
  }
}

// Raises nothing when the rollback fails, as ~TransacaoFB calls it while an exception may be
// unwinding.
void ConexaoFB::desfazer() {
  if (!emTransacao_) return;
  emTransacao_ = false;
  ChamadaFB vigia(handle_, servidor_);
  db().rollback();
}

// propria_ must be read before iniciarTransacao, which sets the flag. With two nested guards the
// outer gets true and the inner false, so only the outer one commits.
TransacaoFB::TransacaoFB(ConexaoFB& conexao) : conexao_(conexao), propria_(!conexao.emTransacao()) {
  conexao_.iniciarTransacao();
}

TransacaoFB::~TransacaoFB() {
  if (ativa_ && propria_) conexao_.desfazer();
}

void TransacaoFB::confirmar() {
  ativa_ = false;
  if (propria_) conexao_.confirmar();
}

}  // namespace mavik
