/*
 * Keeps the procurements and contracts marked as sent in memory, searches them and clears that
 * mark. Two queries fill the full lists, and each reading ends by repeating the current search,
 * which copies the matching rows into the filtered lists that callers see. A release looks at the
 * rows in memory, updates the database inside one transaction and then reads the list again. Its
 * outcome is the returned bool plus MsgErro. AbreTabela_SelecaoLicit has to run first: until then
 * the lists are empty and a single release finds no row.
 */
#include "licitacon/SelecaoLicitEnviados.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"

#include <QSqlQuery>

namespace mavik {
namespace {

// A row that is no longer marked as sent: the release stops with its own message.
struct NaoEnviado {
  // Copied to MsgErro as it stands, without the "Erro:" wrapping that falha adds.
  QString mensagem;
};

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString aparado(const QVariant& v) { return texto(v).trimmed(); }
// Null, blank and every value other than "S" read as "Não".
QString simNao(const QVariant& v) {
  return aparado(v) == u"S" ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString digitos(const QString& s) {
  QString r;
  for (const QChar c : s)
    if (c.isDigit()) r += c;
  return r;
}

// The padding matters for years such as 2005, where 2005 % 100 is 5 and the text must be "05".
QString doisUltimos(int ano) { return QString::number(ano % 100).rightJustified(2, QLatin1Char('0')); }

// "number/year" with the number and the year zero-filled; the exercise's year when the
// year part is empty. No digit at all gives "/" (the empty mask).
QString normaliza(const QString& texto, int largura, int exercicio) {
  const qsizetype barra = texto.indexOf(QLatin1Char('/'));
  // With width 6, "12/5" becomes "000012/05"; a number that is too long keeps its last digits, so
  // "1234567/24" becomes "234567/24".
  const QString numero = digitos(barra < 0 ? texto.left(largura) : texto.left(barra)).right(largura);
  const QString ano = digitos(barra < 0 ? texto.mid(largura + 1) : texto.mid(barra + 1)).left(2);
  if (numero.isEmpty() && ano.isEmpty()) return QStringLiteral("/");
  return numero.rightJustified(largura, QLatin1Char('0')) + QLatin1Char('/') +
         (ano.isEmpty() ? doisUltimos(exercicio) : ano.rightJustified(2, QLatin1Char('0')));
}

// An equality criterion: an empty one keeps every row.
bool igual(const QString& criterio, const QString& valor) {
  const QString c = criterio.trimmed();
  return c.isEmpty() || c == valor.trimmed();
}
// "Objeto": the trimmed text contained in the value, case ignored; "%" and "_" are
// characters like any other.
bool contem(const QString& criterio, const QString& valor) {
  const QString c = criterio.trimmed();
  return c.isEmpty() || valor.toLower().contains(c.toLower());
}
// Both bounds are inclusive and either may be missing. A row without a date passes only when
// neither bound is given.
bool noPeriodo(const QDate& de, const QDate& ate, const QDate& data) {
  if (de.isValid() && (!data.isValid() || data < de)) return false;
  if (ate.isValid() && (!data.isValid() || data > ate)) return false;
  return true;
}
// A lone "/" is what normaliza returns for a field without digits, so it must count as no
// criterion.
bool processoVazio(const QString& p) { return p.trimmed().isEmpty() || p.trimmed() == u"/"; }

// Compares the situation's text with the row's COMP code. ABERTA covers two codes, 0 and 1; a text
// that is not known matches no row, while an empty one matches all.
bool situacaoConfere(const QString& situacao, const QString& comp) {
  const QString s = situacao.trimmed().toUpper();
  if (s.isEmpty()) return true;
  if (s == u"ABERTA") return comp == u"0" || comp == u"1";
  static const QStringList codigos{QStringLiteral("CLASSIFICADA"), QStringLiteral("ENCERRADA"),
                                   QStringLiteral("ANULADA"),      QStringLiteral("DESERTA"),
                                   QStringLiteral("FRACASSADA"),   QStringLiteral("REVOGADA")};
  const qsizetype i = codigos.indexOf(s);
  // The list starts at code 2, so its order is part of the rule: ENCERRADA is at index 1 and needs
  // COMP "3", the same numbering as situacaoDoComp.
  return i >= 0 && comp == QString::number(i + 2);
}

bool conferePesquisa(const CriteriosLicitacao& c, const LicitacaoEnviada& l) {
  // Only the last two digits count, because the row's ANO has two: "2025" is compared as "25".
  const QString anoL = digitos(c.ano).right(2);
  return igual(c.codTce, l.CODTCE) && igual(c.nroModalidade, l.CODTCE) &&
         noPeriodo(c.dtEnvioDe, c.dtEnvioAte, l.DTENVIO_TCE) &&
         (processoVazio(c.licitacao) || c.licitacao.trimmed() == l.PROCLIC.trimmed()) &&
         (c.ano.trimmed().isEmpty() || anoL == l.ANO) &&
         (c.modalidade.trimmed().isEmpty() || codigoModalidade(c.modalidade) == l.MODLIC.trimmed()) &&
         igual(c.procAdm, l.PROCESSO) && igual(c.procAno, l.PROCESSO_ANO) && contem(c.desc, l.DISCR) &&
         situacaoConfere(c.situacao, l.COMP);
}

bool conferePesquisa(const CriteriosContrato& c, const ContratoEnviado& k) {
  return igual(c.contrato, k.CODIGO) && igual(c.contratoDet, k.CONTRATONUM) &&
         noPeriodo(c.dtEnvioDe, c.dtEnvioAte, k.DTENVIO_TCE) &&
         (processoVazio(c.licitacao) || c.licitacao.trimmed() == k.PROCLIC.trimmed()) &&
         contem(c.desc, k.OBJETO);
}

}  // namespace

// The position of each text is its link to the code in codigoModalidade, so both lists must be
// changed together and keep the same length and order.
const QStringList& modalidadesSelecao() {
  static const QStringList lista{QStringLiteral("DISPENSA"),
                                 QStringLiteral("MAT / SERV - CONVITE"),
                                 QStringLiteral("MAT / SERV - TOMADA"),
                                 QStringLiteral("MAT / SERV - CONCORRENCIA"),
                                 QStringLiteral("OBRA DISPENSA"),
                                 QStringLiteral("OBRA CONVITE"),
                                 QStringLiteral("OBRA TOMADA"),
                                 QStringLiteral("OBRA CONCORRENCIA"),
                                 QStringLiteral("INEXIGIBILIDADE"),
                                 QStringLiteral("LEILÃO"),
                                 QStringLiteral("CONCURSO"),
                                 QStringLiteral("PREGÃO PRESENCIAL"),
                                 QStringLiteral("PREGÃO ELETRÔNICO")};
  return lista;
}

QString codigoModalidade(const QString& texto) {
  static const QStringList codigos{QStringLiteral("DIS1"), QStringLiteral("CCO2"), QStringLiteral("TOM3"),
                                   QStringLiteral("CON4"), QStringLiteral("DIS8"), QStringLiteral("CCO5"),
                                   QStringLiteral("TOM6"), QStringLiteral("CON7"), QStringLiteral("INE9"),
                                   QStringLiteral("LEIL"), QStringLiteral("CS01"), QStringLiteral("PP01"),
                                   QStringLiteral("PE01")};
  // The match is exact apart from outer spaces. "OBRA CONVITE" is at index 5 and gives "CCO5"; a
  // text outside the list gives an empty code.
  const qsizetype i = modalidadesSelecao().indexOf(texto.trimmed());
  return i < 0 ? QString() : codigos.at(i);
}

// The blank first entry stands for no restriction, as situacaoConfere accepts every row for it.
const QStringList& situacoesSelecao() {
  static const QStringList lista{QString(),
                                 QStringLiteral("ENCERRADA"),
                                 QStringLiteral("ANULADA"),
                                 QStringLiteral("DESERTA"),
                                 QStringLiteral("FRACASSADA"),
                                 QStringLiteral("REVOGADA")};
  return lista;
}

QString situacaoDoComp(const QString& comp) {
  static const QStringList nomes{QStringLiteral("INICIADA"),     QStringLiteral("ABERTA"),
                                 QStringLiteral("CLASSIFICADA"), QStringLiteral("ENCERRADA"),
                                 QStringLiteral("ANULADA"),      QStringLiteral("DESERTA"),
                                 QStringLiteral("FRACASSADA"),   QStringLiteral("REVOGADA")};
  bool ok = false;
  const int i = comp.trimmed().toInt(&ok);
  // The length test admits only a single digit, so "3" gives ENCERRADA but "03" gives an empty
  // text, as do "8", a blank and anything that is not a number.
  return ok && comp.trimmed().size() == 1 && i >= 0 && i < nomes.size() ? nomes.at(i) : QString();
}

QString normalizaProcesso(const QString& texto, int exercicio) { return normaliza(texto, 6, exercicio); }
QString normalizaContrato(const QString& texto, int exercicio) { return normaliza(texto, 4, exercicio); }

// The connection is held by reference and must outlive this object. The filter is appended to a
// WHERE clause that is already open, so it must be empty or begin with AND.
SelecaoLicitEnviados::SelecaoLicitEnviados(ConexaoFB& conexao, const QString& filtroEmpresa)
    : conexao_(conexao), filtroEmpresa_(filtroEmpresa) {}

void SelecaoLicitEnviados::AbreTabela_SelecaoLicit() {
  // The criteria are reset before the reading because each releia method ends by applying the
  // stored ones; the other order would leave the old search in force.
  criteriosLicitacao_ = {};
  criteriosContrato_ = {};
  releiaLicitacoes();
  releiaContratos();
}

void SelecaoLicitEnviados::releiaLicitacoes() {
  QString filtro = filtroEmpresa_;
  // The filter names its column through TABEMPRESA, which is not in this query; the entity column
  // is taken from the main table, alias a.
  filtro.replace(QStringLiteral("TABEMPRESA."), QStringLiteral("a."));
  // The LEFT JOIN keeps sent rows that have no CADLIC record; their l columns come back null, and
  // PROCLIC then falls back to the row's own. The newest year comes first, then the highest
  // number. The columns are read below by position, so a new one belongs at the end of the SELECT
  // or every later index must move.
  QSqlQuery q = conexao_.consultar(
      QStringLiteral(
          "SELECT a.NLICITACAO, a.NUMLIC, COALESCE(l.PROCLIC, a.PROCLIC) AS PROCLIC, l.NUMPRO, l.PROCESSO, "
          "l.PROCESSO_ANO, a.EMPRESA, l.DISCR, l.DATAE, a.DTENVIO_TCE, a.ENVIOU_TCE, a.CADLIC, l.COMP, "
          "l.MODLIC, "
          "l.REGISTROPRECO, l.CHAMADAPUB, l.CARONA, UPPER(l.DISCR7) AS DISCR7, l.VALOR, l.VALOR1, "
          "(SELECT FIRST 1 r.DTPRAZO FROM REGPRECO r WHERE r.NUMLIC = l.NUMLIC AND r.ULTIMA = 'S' "
          "ORDER BY r.PK_REGPRECO DESC) AS DTPRAZO, "
          "(SELECT COUNT(*) FROM CADPROLIC i WHERE i.NUMLIC = l.NUMLIC AND i.LOTELIC IS NULL) AS SEM_LOTE "
          "FROM CADLICITACAO a LEFT JOIN CADLIC l ON l.NUMLIC = a.NUMLIC WHERE a.ENVIOU_TCE = 'S'") +
      filtro +
      QStringLiteral(" ORDER BY SUBSTRING(COALESCE(l.PROCLIC, a.PROCLIC) FROM 8 FOR 2) DESC, "
                     "SUBSTRING(COALESCE(l.PROCLIC, a.PROCLIC) FROM 1 FOR 6) DESC, a.NLICITACAO DESC"));
  licitacoes_.clear();
  while (q.next()) {
    LicitacaoEnviada l;
    l.NLICITACAO = q.value(0).toInt();
    l.NUMLIC = q.value(1);
    l.PROCLIC = texto(q.value(2));
    // PROCLIC is cut at fixed positions, which is why it was not trimmed: "000123/25" gives NUMERO
    // "000123" and ANO "25".
    l.NUMERO = l.PROCLIC.mid(0, 6);
    l.ANO = l.PROCLIC.mid(7, 2);
    l.CODTCE = aparado(q.value(3));
    l.PROCESSO = aparado(q.value(4));
    l.PROCESSO_ANO = aparado(q.value(5));
    l.EMPRESA = q.value(6).toInt();
    l.DISCR = texto(q.value(7));
    l.DATAE = q.value(8).toDate();
    l.DTENVIO_TCE = q.value(9).toDate();
    l.ENVIOU_TCE = aparado(q.value(10));
    l.CADLIC = aparado(q.value(11));
    l.COMP = aparado(q.value(12));
    l.SITUACAO = situacaoDoComp(l.COMP);
    l.MODLIC = aparado(q.value(13));
    l.REGPRECO = simNao(q.value(14));
    l.DESC_CHAMADAPUB = simNao(q.value(15));
    l.DESC_CARONA = simNao(q.value(16));
    const bool global = texto(q.value(17)).contains(QStringLiteral("GLOBAL"));
    // Column 21 counts the items without a lot. A global procurement with none of them is LOTE,
    // which includes one with no items at all; a single item without a lot makes it GLOBAL.
    // Without "GLOBAL" in DISCR7 it is ITEM, whatever the count.
    l.TIPOLIC = global && q.value(21).toLongLong() == 0 ? QStringLiteral("LOTE")
                : global                                ? QStringLiteral("GLOBAL")
                                                        : QStringLiteral("ITEM");
    l.VALORCOT = Valor::deVariant(q.value(18));
    l.VALORLIC = Valor::deVariant(q.value(19));
    l.DTPRAZO = q.value(20).toDate();
    licitacoes_ << l;
  }
  // The filtered list holds copies, so it would go on showing the old rows if the search were not
  // repeated here.
  pesquisa_licitacao(criteriosLicitacao_);
}

void SelecaoLicitEnviados::releiaContratos() {
  QString filtro = filtroEmpresa_;
  filtro.replace(QStringLiteral("TABEMPRESA."), QStringLiteral("a."));
  // Commitments of the contract in this year's database: its own (ANO_RESTO empty) and
  // those carried over from earlier years (ANO_RESTO set). Reinforcement rows are left
  // out (the commitment's row already holds them); annulments are negative rows.
  // Liquidations of those commitments, their annulments (ESTORNO 'S') subtracted.
  const QString empenhos = QStringLiteral(
      "(SELECT COALESCE(SUM(d.VADEM), 0) FROM DESPES d WHERE d.CONTRATO = a.CODIGO "
      "AND COALESCE(d.REFORCO, 'N') <> 'S' AND COALESCE(TRIM(d.ANO_RESTO), '') %1 '')");
  const QString liquidacoes = QStringLiteral(
      "(SELECT COALESCE(SUM(CASE WHEN s.ESTORNO = 'S' THEN -s.VALOR ELSE s.VALOR END), 0) FROM DESSUB s "
      "JOIN DESPES d ON d.PKEMP = s.PKEMP WHERE d.CONTRATO = a.CODIGO "
      "AND COALESCE(TRIM(d.ANO_RESTO), '') %1 '')");
  // Each total is a subquery of its own: joining commitments, liquidations and amendments to the
  // contract in one query would repeat rows and inflate the sums. "=" picks this year's own
  // commitments and "<>" the carried-over ones, in the order columns 7 to 10 are read.
  QSqlQuery q = conexao_.consultar(
      QStringLiteral("SELECT a.CODIGO, a.CONTRATONUM, a.DTENVIO_TCE, a.ENVIOU_TCE, a.PROCLIC, "
                     "SUBSTRING(a.OBJETO_COMPLETO FROM 1 FOR 60), a.VALCON, ") +
      empenhos.arg(QStringLiteral("=")) + QStringLiteral(", ") + empenhos.arg(QStringLiteral("<>")) +
      QStringLiteral(", ") + liquidacoes.arg(QStringLiteral("=")) + QStringLiteral(", ") +
      liquidacoes.arg(QStringLiteral("<>")) +
      QStringLiteral(", (SELECT COALESCE(SUM(ad.VALOR), 0) FROM CONTRATOSADITAMENTO ad WHERE ad.CONTRATO = "
                     "a.CODIGO) FROM CONTRATOS a WHERE a.ENVIOU_TCE = 'S'") +
      filtro + QStringLiteral(" ORDER BY a.CODIGO"));
  contratos_.clear();
  while (q.next()) {
    ContratoEnviado k;
    // Kept untrimmed because it is the key: desbloqueiaContrato compares it exactly and
    // liberaContrato binds it in the UPDATE.
    k.CODIGO = texto(q.value(0));
    k.CONTRATONUM = texto(q.value(1));
    k.DTENVIO_TCE = q.value(2).toDate();
    k.ENVIOU_TCE = aparado(q.value(3));
    k.PROCLIC = texto(q.value(4));
    k.OBJETO = texto(q.value(5));
    k.VALCON = Valor::deVariant(q.value(6));
    k.EMPENHADO = Valor::deVariant(q.value(7));
    k.EMPENHADOANT = Valor::deVariant(q.value(8));
    k.LIQUIDADO = Valor::deVariant(q.value(9));
    k.LIQUIDADOANT = Valor::deVariant(q.value(10));
    k.ADITADO = Valor::deVariant(q.value(11));
    // What the contract and its amendments still allow to commit, and what was committed
    // and not yet liquidated.
    k.SALDOEMPENHAR = k.VALCON + k.ADITADO - k.EMPENHADO - k.EMPENHADOANT;
    k.SALDOLIQUIDAR = k.EMPENHADO + k.EMPENHADOANT - k.LIQUIDADO - k.LIQUIDADOANT;
    contratos_ << k;
  }
  pesquisa_contrato(criteriosContrato_);
}

void SelecaoLicitEnviados::pesquisa_licitacao(const CriteriosLicitacao& criterios) {
  // Stored so that the next reading can repeat the search. When releiaLicitacoes passes this very
  // member, the assignment changes nothing.
  criteriosLicitacao_ = criterios;
  licitacoesFiltradas_.clear();
  for (const LicitacaoEnviada& l : licitacoes_)
    if (conferePesquisa(criterios, l)) licitacoesFiltradas_ << l;
}

void SelecaoLicitEnviados::pesquisa_contrato(const CriteriosContrato& criterios) {
  criteriosContrato_ = criterios;
  contratosFiltrados_.clear();
  for (const ContratoEnviado& k : contratos_)
    if (conferePesquisa(criterios, k)) contratosFiltrados_ << k;
}

void SelecaoLicitEnviados::falha(const QString& texto) {
  MsgErro = QStringLiteral("Erro:") + texto + QStringLiteral("\r\rOperação Cancelada!");
}

// One release, all or nothing: false, with MsgErro set, when a row is no longer marked or
// the database fails.
bool SelecaoLicitEnviados::liberarEmTransacao(const std::function<void()>& liberar) {
  try {
    TransacaoFB t(conexao_);
    liberar();
    t.confirmar();
    return true;
  } catch (const NaoEnviado& e) {
    MsgErro = e.mensagem;
  } catch (const ErroMavik& e) {
    falha(e.mensagem());
  }
  return false;
}

// Raises NaoEnviado when the row is no longer marked.
void SelecaoLicitEnviados::liberaLicitacao(const LicitacaoEnviada& l) {
  // The WHERE tests the mark again because the row in memory may be out of date: another user may
  // have released it since the list was read.
  QSqlQuery q =
      conexao_.consultar(QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, "
                                        "CADLIC = CASE WHEN NUMLIC IS NOT NULL THEN 'S' ELSE CADLIC END "
                                        "WHERE NLICITACAO = ? AND ENVIOU_TCE = 'S'"),
                         {l.NLICITACAO});
  // Qt gives -1 when the number of rows cannot be determined, and that is refused too.
  if (q.numRowsAffected() < 1) throw NaoEnviado{kLicitacaoNaoEnviada};
  // The purchasing record carries its own copy of the mark. Its UPDATE is not counted, so a
  // missing CADLIC row does not stop the release.
  if (!l.NUMLIC.isNull())
    conexao_.executar(
        QStringLiteral("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL WHERE NUMLIC = ?"), {l.NUMLIC});
}

void SelecaoLicitEnviados::liberaContrato(const QString& codigo) {
  QSqlQuery q = conexao_.consultar(
      QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE CODIGO = ? "
                     "AND ENVIOU_TCE = 'S'"),
      {codigo});
  if (q.numRowsAffected() < 1) throw NaoEnviado{kContratoNaoEnviado};
}

bool SelecaoLicitEnviados::desbloqueiaLicitacao(int nlicitacao) {
  MsgErro.clear();
  bool ok = false;
  const LicitacaoEnviada* linha = nullptr;
  // Searches the full list, so a row hidden by the current search can be released as well. The
  // pointer leads into licitacoes_ and holds only until releiaLicitacoes clears that list.
  for (const LicitacaoEnviada& l : licitacoes_)
    if (l.NLICITACAO == nlicitacao) linha = &l;
  if (!linha || linha->ENVIOU_TCE != u"S") {
    MsgErro = kLicitacaoNaoEnviada;
  } else {
    ok = liberarEmTransacao([&] { liberaLicitacao(*linha); });
  }
  // Read again after a refusal too, since the refusal may mean that the list was out of date.
  // MsgErro is not touched by the reading.
  releiaLicitacoes();
  return ok;
}

bool SelecaoLicitEnviados::desbloqueiaLicitacaoTodos(const CriteriosLicitacao& criterios) {
  MsgErro.clear();
  // Without both dates nothing is searched, released or read again, and the previous search stays
  // in force.
  if (!criterios.dtEnvioDe.isValid() || !criterios.dtEnvioAte.isValid()) {
    MsgErro = kPeriodoObrigatorio;
    return false;
  }
  // Running the search here makes the set to release follow the criteria just given, not an
  // earlier search. If it keeps no row, the transaction confirms with no update and the result is
  // true.
  pesquisa_licitacao(criterios);
  const bool ok = liberarEmTransacao([&] {
    for (const LicitacaoEnviada& l : licitacoesFiltradas_) {
      // One refused row throws out of the whole loop, so the rows already updated in this
      // transaction are not confirmed either.
      if (l.ENVIOU_TCE != u"S") throw NaoEnviado{kLicitacaoNaoEnviada};
      liberaLicitacao(l);
    }
  });
  releiaLicitacoes();
  return ok;
}

bool SelecaoLicitEnviados::desbloqueiaContrato(const QString& codigo) {
  MsgErro.clear();
  bool ok = false;
  const ContratoEnviado* linha = nullptr;
  for (const ContratoEnviado& k : contratos_)
    if (k.CODIGO == codigo) linha = &k;
  if (!linha || linha->ENVIOU_TCE != u"S") {
    MsgErro = kContratoNaoEnviado;
  } else {
    ok = liberarEmTransacao([&] { liberaContrato(linha->CODIGO); });
  }
  releiaContratos();
  return ok;
}

bool SelecaoLicitEnviados::desbloqueiaContratoTodos(const CriteriosContrato& criterios) {
  MsgErro.clear();
  if (!criterios.dtEnvioDe.isValid() || !criterios.dtEnvioAte.isValid()) {
    MsgErro = kPeriodoObrigatorio;
    return false;
  }
  // The stored criteria also serve the reading at the end, so after a success the released
  // contracts are gone from the filtered list.
  pesquisa_contrato(criterios);
  const bool ok = liberarEmTransacao([&] {
    for (const ContratoEnviado& k : contratosFiltrados_) {
      if (k.ENVIOU_TCE != u"S") throw NaoEnviado{kContratoNaoEnviado};
      liberaContrato(k.CODIGO);
    }
  });
  releiaContratos();
  return ok;
}

}  // namespace mavik
