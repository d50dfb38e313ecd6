/*
 * Turns the user's choice of one accounting entity or a group into the SQL filter, name and CNPJ
 * that a generation works with. ValidaGerarPADPor checks the typed code and stores its kind and
 * number; CarregarCNPJ then reads those fields, queries the database and fills FILTRO_EMPRESA,
 * NOMEENTIDADE and CNPJ, so it must run second. The static lookups work on a given connection
 * without touching that state.
 */
#include "app/EscolhaEntidade.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"

#include <QSqlQuery>

namespace mavik {
namespace {

// CarregarCNPJ also rewrites CGC to E.CGC in this text for its join, so the column name must not
// appear here in another role.
const QString kCnpjSemPontuacao = QStringLiteral("REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','')");

}  // namespace

// Surrounding spaces are accepted and so is zero: " 12 " gives 12. Empty text, letters, negative
// numbers and values beyond int give nullopt.
std::optional<int> codigoDigitado(const QString& texto) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}

EscolhaEntidade::EscolhaEntidade(ConexaoFB& conexao, FormatoFiltro formato)
    : conexao_(conexao), formato_(formato) {}

QString EscolhaEntidade::mensagemGrupoVazio() {
  return QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!");
}

// Tells apart two causes of an empty member list: the group is registered but has no members, or
// the group does not exist.
QString EscolhaEntidade::mensagemGrupoSemMembros(ConexaoFB& conexao, int grupo) {
  if (buscarGrupo(conexao, QString::number(grupo))) return mensagemGrupoVazio();
  return QStringLiteral("Grupo de Entidade Contábil %1 não encontrado!").arg(grupo);
}

QString EscolhaEntidade::mensagemTipoNaoDefinido() {
  return QStringLiteral(
      "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
      "\"14-Entidades "
      "Contábeis\" - \"TIPO DE ENTIDADE\"");
}

QString EscolhaEntidade::tituloTipoNaoDefinido() {
  return QStringLiteral("Geração de Arquivos Texto Interrompido!!!");
}

// Each member adds " OR " plus its condition, and mid(3) drops the leading " OR". Members 1 and 2
// with the prefix "TABEMPRESA." give "(TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)". A group
// without members gives an empty string, which callers must test before appending it to an AND.
QString EscolhaEntidade::ACHA_GRUPO(ConexaoFB& conexao, const QString& prefixo, int grupo) {
  QSqlQuery q = conexao.consultar(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {grupo});
  QString termos;
  while (q.next())
    termos += QStringLiteral(" OR ") + prefixo + QStringLiteral("EMPRESA=") +
              QString::number(q.value(0).toLongLong());
  if (termos.isEmpty()) return {};
  return QLatin1Char('(') + termos.mid(3).trimmed() + QLatin1Char(')');
}

// Any geraPor other than kPorGrupo is taken as a single entity. TipoEntidade and CodGrpEnt change
// only on success; the code's existence in the database is not checked here. A null memo just
// skips the copy of the error.
bool EscolhaEntidade::ValidaGerarPADPor(const QString& geraPor, const QString& codEntidade,
                                        const QString& codGrupo, QStringList* memo) {
  const bool grupo = geraPor == kPorGrupo;
  const QString codigo = (grupo ? codGrupo : codEntidade).trimmed();
  QString erro;
  if (codigo.isEmpty())
    erro = grupo ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                 : QStringLiteral("Informe a Entidade Contábil!");
  const std::optional<int> numero = codigoDigitado(codigo);
  // An empty code also has no number, but its own message is already set and must win. Past the
  // error return below, numero is therefore known to hold a value.
  if (erro.isEmpty() && !numero)
    erro = (grupo ? QStringLiteral("Código de grupo de entidade inválido: ")
                  : QStringLiteral("Código de entidade inválido: ")) +
           codigo;
  if (!erro.isEmpty()) {
    if (memo) *memo << erro;
    interacao().mensagem(erro, QStringLiteral("Atenção"), TipoMensagem::Aviso, Botoes::Ok);
    return false;
  }
  TipoEntidade = grupo ? QStringLiteral("G") : QStringLiteral("E");
  CodGrpEnt = *numero;
  return true;
}

// Returns false with a message for a group without members, and false without one for an unknown
// entity, so the caller has to report the latter.
bool EscolhaEntidade::CarregarCNPJ() {
  if (TipoEntidade == QLatin1String("G")) {
    if (ACHA_GRUPO(conexao_, {}, CodGrpEnt).isEmpty()) {
      interacao().mensagem(mensagemGrupoSemMembros(conexao_, CodGrpEnt), QStringLiteral("Atenção"),
                           TipoMensagem::Aviso, Botoes::Ok);
      return false;
    }
    FILTRO_EMPRESA = QStringLiteral(" AND ") + ACHA_GRUPO(conexao_, QStringLiteral("TABEMPRESA."), CodGrpEnt);
    // The member with TIPO 1 heads the group; without one, the first other member.
    for (const char* condicao : {"TIPO = 1", "TIPO <> 1"}) {
      // "First" in the order of the group's member rows, as in FILTRO_EMPRESA.
      QSqlQuery q = conexao_.consultar(
          QStringLiteral(
              "select E.NOME, %1 AS CNPJ from TABEMPREL R join TABEMPRESA E on E.EMPRESA = R.EMPRESA "
              "where R.GRUPO = ? and E.%2 order by R.PK_TABEMPREL")
              .arg(QString(kCnpjSemPontuacao).replace(QStringLiteral("CGC"), QStringLiteral("E.CGC")),
                   QLatin1String(condicao)),
          {CodGrpEnt});
      // The TIPO 1 query runs first and returns at once on a hit, so the second query decides only
      // when the group has no such member.
      if (q.next()) {
        NOMEENTIDADE = q.value(0).toString().trimmed();
        CNPJ = q.value(1).toString().trimmed();
        return true;
      }
    }
    // Reached when the group has member rows but neither query matched, for instance when TIPO is
    // null, which satisfies neither = 1 nor <> 1 in SQL. The result is still true, with the filter
    // set and the name and CNPJ empty.
    CNPJ.clear();
    NOMEENTIDADE.clear();
    return true;
  }
  QSqlQuery q = conexao_.consultar(
      QStringLiteral("select NOME, %1 AS CNPJ from TABEMPRESA where EMPRESA = ?").arg(kCnpjSemPontuacao),
      {CodGrpEnt});
  if (!q.next()) return false;
  NOMEENTIDADE = q.value(0).toString().trimmed();
  CNPJ = q.value(1).toString().trimmed();
  const QString n = QString::number(CodGrpEnt);
  // For entity 3, Pad gives " AND (TABEMPRESA.EMPRESA = '3') " and the other format the same
  // condition without parentheses. Both start with AND, so they must follow an existing condition.
  FILTRO_EMPRESA = formato_ == FormatoFiltro::Pad
                       ? QStringLiteral(" AND (TABEMPRESA.EMPRESA = '") + n + QStringLiteral("') ")
                       : QStringLiteral(" AND TABEMPRESA.EMPRESA = '") + n + QStringLiteral("' ");
  return true;
}

std::optional<DadosEntidade> EscolhaEntidade::buscarEntidade(ConexaoFB& conexao, const QString& codigo) {
  const auto n = codigoDigitado(codigo);
  if (!n) return std::nullopt;
  QSqlQuery q = conexao.consultar(
      QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"), {*n});
  if (!q.next()) return std::nullopt;
  DadosEntidade d;
  d.empresa = q.value(0).toInt();
  d.nome = q.value(1).toString().trimmed();
  // A null TIPO leaves the field at its default, since toInt() would turn it into 0,
  // indistinguishable from a stored zero.
  if (!q.value(3).isNull()) d.tipo = q.value(3).toInt();
  return d;
}

// An invalid code and an unregistered group both give nullopt; membership plays no part, which is
// why mensagemGrupoSemMembros can use this as its existence test.
std::optional<DadosGrupo> EscolhaEntidade::buscarGrupo(ConexaoFB& conexao, const QString& codigo) {
  const auto n = codigoDigitado(codigo);
  if (!n) return std::nullopt;
  QSqlQuery q =
      conexao.consultar(QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO where GRUPO = ?"), {*n});
  if (!q.next()) return std::nullopt;
  return DadosGrupo{q.value(0).toInt(), q.value(1).toString().trimmed()};
}

}  // namespace mavik
