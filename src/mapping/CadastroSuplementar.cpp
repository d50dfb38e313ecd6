/*
 * Manages the MAVIK_CADASTRO rows through a table object that holds edits as pending changes, and
 * shows them with names looked up in DESFOR and TABEMPRESA. abrir loads the rows and empties the
 * two lookup caches, which textosDaLinha then fills as rows are drawn. confirmar and excluir write
 * pending changes through aplicarPendencias, inside one transaction; cancelar and a failed
 * deletion reload the table instead. colunaPessoa links each person role to its column for both
 * display and validation.
 */
#include "mapping/CadastroSuplementar.h"

#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/erros/MensagemErroBanco.h"

#include <QSqlQuery>

namespace mavik {
namespace {

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Gives no value for blank text, for text that is not wholly a number and for numbers outside the
// int range: " 12 " gives 12, "12a" gives nothing.
std::optional<int> inteiro(const QVariant& v) {
  if (vazio(v)) return std::nullopt;
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

QString colunaPessoa(PessoaCadastro p) {
  switch (p) {
    case PessoaCadastro::RespEnte:
      return QStringLiteral("CODIF_RESPENTE");
    case PessoaCadastro::RespEnteEpoca:
      return QStringLiteral("CODIF_RESPENTE_EPOCA");
    case PessoaCadastro::EmpresaPrest:
      return QStringLiteral("CODIF_EMPRESA_PREST");
    case PessoaCadastro::RespEmpPrest:
      return QStringLiteral("CODIF_RESPEMP_PREST");
    case PessoaCadastro::RespGeraDados:
      return QStringLiteral("CODIF_RESPGERADADOS");
    case PessoaCadastro::Contabilista:
      return QStringLiteral("CODIF_CONTABILISTA");
    case PessoaCadastro::ContrInt:
      return QStringLiteral("CODIF_CONTRINT");
  }
  // Reached only by a value outside the enumeration. Without a default case, a compiler can warn
  // when a new role has no column here.
  return {};
}

QString mensagemPessoaFaltando(PessoaCadastro p) {
  switch (p) {
    case PessoaCadastro::RespEnte:
      return QStringLiteral(
          "Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!");
    case PessoaCadastro::RespEnteEpoca:
      return QStringLiteral(
          "Informações do Titular Responsável pelo ente jurisdicionado na época das Informações deve ser "
          "informado!");
    case PessoaCadastro::EmpresaPrest:
      return QStringLiteral(
          "Informações da Empresa Prestadora do Serviço de Informática deve ser informado!");
    case PessoaCadastro::RespEmpPrest:
      return QStringLiteral(
          "Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!");
    case PessoaCadastro::RespGeraDados:
      return QStringLiteral(
          "Informações  do Responsável pela geração dos Dados e Informações deve ser informado!");
    case PessoaCadastro::Contabilista:
      return QStringLiteral(
          "Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!");
    case PessoaCadastro::ContrInt:
      return QStringLiteral("Informações do Responsável pelo Controle Interno deve ser informado!");
  }
  // validar returns this text as its verdict, and an empty one means the row is complete. A new
  // role therefore needs its own message, or its missing person would pass as valid.
  return {};
}

QString CadastroSuplementar::mensagemTipoNaoDefinido() { return EscolhaEntidade::mensagemTipoNaoDefinido(); }

CadastroSuplementar::CadastroSuplementar(ConexaoFB& conexao)
    : conexao_(conexao), tabela_(conexao, QStringLiteral("MAVIK_CADASTRO"), QStringLiteral("cdsCadastro")) {
  // The error text goes to MensagemErroBanco from here, so aplicarPendencias has only the result
  // of aplicar to test.
  tabela_.aoErroAplicar = [](const QString& erro) { MensagemErroBanco(erro); };
}

// Emptying the caches makes names changed in the database since the last load show up again. The
// primary key settles the order of rows with the same SEQUENCIA.
void CadastroSuplementar::abrir() {
  pessoas_.clear();
  entidades_.clear();
  tabela_.abrir(QStringLiteral(" ORDER BY SEQUENCIA, PK_MAVIK_CADASTRO"));
}

// Sixteen titles in the same order as the sixteen texts of textosDaLinha; a column added or moved
// in one must be changed in the other.
QStringList CadastroSuplementar::cabecalhos() {
  return {QStringLiteral("Sequência"),
          QStringLiteral("Entidade"),
          QStringLiteral("Nome"),
          QStringLiteral("Nome do atual Titular Responsável pelo ente jurisdicionado"),
          QStringLiteral("Cargo"),
          QStringLiteral("Nome do Titular Responsável pelo ente jurisdicionado na época das Informações"),
          QStringLiteral("Cargo"),
          QStringLiteral("Nome da Empresa Prestadora do Serviço de Informática"),
          QStringLiteral("Telefone"),
          QStringLiteral("Responsável pela Empresa Prestadora do Serviço de Informática"),
          QStringLiteral("Nome do Responsável pela geração dos Dados e Informações"),
          QStringLiteral("Cargo"),
          QStringLiteral("Nome do Contabilista responsável pelos Dados e Informações "),
          QStringLiteral("CRC"),
          QStringLiteral("Nome do Responsável pelo Controle Interno"),
          QStringLiteral("Cargo")};
}

std::optional<PessoaDesfor> CadastroSuplementar::pessoa(const QVariant& codif) {
  const std::optional<int> n = inteiro(codif);
  if (!n) return std::nullopt;
  // A cached entry may itself be empty, meaning the code was already looked up and not found.
  if (auto it = pessoas_.constFind(*n); it != pessoas_.constEnd()) return *it;
  QSqlQuery q = conexao_.consultar(
      QStringLiteral("SELECT CODIF, NOME, CARGO, TELEF, CRCINSC FROM DESFOR WHERE CODIF = ?"), {*n});
  std::optional<PessoaDesfor> p;
  if (q.next())
    p = PessoaDesfor{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                     q.value(3).toString().trimmed(), q.value(4).toString().trimmed()};
  // Misses are stored too, so a code absent from DESFOR costs one query until the next abrir.
  pessoas_.insert(*n, p);
  return p;
}

// Works like pessoa, with an empty name standing for an entity that is not found; that result is
// cached as well.
QString CadastroSuplementar::nomeEntidade(const QVariant& empresa) {
  const std::optional<int> n = inteiro(empresa);
  if (!n) return {};
  if (auto it = entidades_.constFind(*n); it != entidades_.constEnd()) return *it;
  const QString nome = conexao_.valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {*n})
                           .toString()
                           .trimmed();
  entidades_.insert(*n, nome);
  return nome;
}

// Reads the database each time, outside the name cache. Text that codigoDigitado rejects and a
// code with no row both give no value.
std::optional<EntidadeCadastro> CadastroSuplementar::entidade(const QString& codigo) {
  const std::optional<int> n = codigoDigitado(codigo);
  if (!n) return std::nullopt;
  QSqlQuery q = conexao_.consultar(
      QStringLiteral(
          "select empresa, nome, codaudesp, tipo, crc_cont, nome_cont from TABEMPRESA where empresa = ?"),
      {*n});
  if (!q.next()) return std::nullopt;
  EntidadeCadastro e;
  e.empresa = q.value(0).toInt();
  e.nome = q.value(1).toString().trimmed();
  // A null type leaves the field at its initial value, so it is not mistaken for type 0.
  if (!q.value(3).isNull()) e.tipo = q.value(3).toInt();
  e.crcContador = q.value(4).toString().trimmed();
  e.nomeContador = q.value(5).toString().trimmed();
  return e;
}

// Finds the accountant's DESFOR record by registration first and by name second, giving no value
// when the match stays ambiguous.
std::optional<PessoaDesfor> CadastroSuplementar::contadorDaEntidade(const EntidadeCadastro& entidade) {
  const QString crc = entidade.crcContador.trimmed().toUpper();
  const QString nome = entidade.nomeContador.trimmed().toUpper();
  QList<int> porCrc;
  QList<int> porNome;
  if (!crc.isEmpty()) {
    QSqlQuery q = conexao_.consultar(
        QStringLiteral(
            "SELECT CODIF, UPPER(TRIM(NOME)) FROM DESFOR WHERE UPPER(TRIM(CRCINSC)) = ? ORDER BY CODIF"),
        {crc});
    while (q.next()) {
      porCrc << q.value(0).toInt();
      if (!nome.isEmpty() && q.value(1).toString() == nome) porNome << q.value(0).toInt();
    }
  }
  std::optional<int> codif;
  // A single registration match wins even when the name differs. With several, the name decides:
  // matches 10 and 25, where just 25 bears the name, give 25, and if both bear it the lowest code
  // is taken. Several matches with none bearing the name give nothing, and the search by name
  // alone is not tried. That search runs when the registration is blank or matches nobody.
  if (porCrc.size() == 1)
    codif = porCrc.first();
  else if (!porNome.isEmpty())
    codif = porNome.first();
  else if (porCrc.isEmpty() && !nome.isEmpty()) {
    // Two rows are enough to tell a unique name from a shared one, and a shared name is refused.
    QSqlQuery q = conexao_.consultar(
        QStringLiteral("SELECT FIRST 2 CODIF FROM DESFOR WHERE UPPER(TRIM(NOME)) = ? ORDER BY CODIF"),
        {nome});
    QList<int> achados;
    while (q.next()) achados << q.value(0).toInt();
    if (achados.size() == 1) codif = achados.first();
  }
  if (!codif) return std::nullopt;
  return pessoa(*codif);
}

QStringList CadastroSuplementar::textosDaLinha(int linha) {
  auto v = [&](const QString& coluna) { return tabela_.valor(linha, coluna); };
  // A blank or unknown code becomes an empty PessoaDesfor, so its cells stay blank and the columns
  // after it keep their places.
  auto p = [&](PessoaCadastro quem) { return pessoa(v(colunaPessoa(quem))).value_or(PessoaDesfor{}); };
  const PessoaDesfor respEnte = p(PessoaCadastro::RespEnte);
  const PessoaDesfor respEpoca = p(PessoaCadastro::RespEnteEpoca);
  const PessoaDesfor empresa = p(PessoaCadastro::EmpresaPrest);
  const PessoaDesfor respEmpresa = p(PessoaCadastro::RespEmpPrest);
  const PessoaDesfor geraDados = p(PessoaCadastro::RespGeraDados);
  const PessoaDesfor contabilista = p(PessoaCadastro::Contabilista);
  const PessoaDesfor controle = p(PessoaCadastro::ContrInt);
  return {v(QStringLiteral("SEQUENCIA")).toString(),
          v(QStringLiteral("EMPRESA")).toString(),
          nomeEntidade(v(QStringLiteral("EMPRESA"))),
          respEnte.nome,
          respEnte.cargo,
          respEpoca.nome,
          respEpoca.cargo,
          empresa.nome,
          empresa.telefone,
          respEmpresa.nome,
          geraDados.nome,
          geraDados.cargo,
          contabilista.nome,
          contabilista.crc,
          controle.nome,
          controle.cargo};
}

// Returns the message for the first missing field, or an empty text when the row is complete. It
// tests for blanks alone: a code with no record in DESFOR passes.
QString CadastroSuplementar::validar(int linha) const {
  if (vazio(tabela_.valor(linha, QStringLiteral("SEQUENCIA"))))
    return QStringLiteral("Sequência deve ser informado!");
  if (vazio(tabela_.valor(linha, QStringLiteral("EMPRESA"))))
    return QStringLiteral("Entidade deve ser informada!");
  // The cast needs the PessoaCadastro values to run from 0 without gaps up to kPessoasCadastro -
  // 1. Their order also decides which missing person is named first.
  for (int i = 0; i < kPessoasCadastro; ++i) {
    const auto p = static_cast<PessoaCadastro>(i);
    if (vazio(tabela_.valor(linha, colunaPessoa(p)))) return mensagemPessoaFaltando(p);
  }
  return {};
}

bool CadastroSuplementar::aplicarPendencias() {
  TransacaoFB transacao(conexao_);
  if (tabela_.aplicar(-1) != 0) return false;  // rolled back; the changes stay pending
  // The commit comes before the table is told its changes were applied. If the commit throws, they
  // are still pending in memory, in step with the database.
  transacao.confirmar();
  tabela_.confirmarAplicadas();
  return true;
}

// False means either an incomplete row, told in a warning before any write, or a failed write; the
// edits stay pending in both cases.
bool CadastroSuplementar::confirmar(int linha) {
  const QString falta = validar(linha);
  if (!falta.isEmpty()) {
    interacao().mensagem(falta, QStringLiteral("Atenção"), TipoMensagem::Aviso, Botoes::Ok);
    return false;
  }
  return aplicarPendencias();
}

bool CadastroSuplementar::excluir(int linha) {
  if (interacao().mensagem(QStringLiteral("Deseja excluir Registro ?"), QStringLiteral("Aviso"),
                           TipoMensagem::Confirmacao, Botoes::SimNao) != Resposta::Sim)
    return false;
  // Removes the row from the table object only; the database changes when the pending changes are
  // applied.
  tabela_.excluir(linha);
  bool ok = false;
  try {
    ok = aplicarPendencias();
  } catch (...) {
    // Reloading brings back the row that was removed in memory but not in the database, and drops
    // the pending deletion so that a later confirmar does not retry it. The exception then goes on
    // to the caller.
    abrir();
    throw;
  }
  // The same recovery for a failure reported by return value instead of an exception.
  if (!ok) abrir();
  return ok;
}

void CadastroSuplementar::cancelar() {
  tabela_.cancelarPendencias();
  // Rolls back only when a transaction is open, and before abrir, so that the reload does not read
  // changes being abandoned.
  if (conexao_.emTransacao()) conexao_.desfazer();
  abrir();
}

}  // namespace mavik
