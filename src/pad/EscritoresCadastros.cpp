#include "pad/EscritoresCadastros.h"

#include "app/banco/ConexaoFB.h"
#include "app/banco/CursorFB.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/GeracaoPAD.h"

#include <QDate>
#include <vector>

namespace mavik {

namespace {

// The year of every row taken from this year's registers, as an SQL integer literal.
QString AnoSQL(const ExecucaoPAD& ex) {
  return QStringLiteral("CAST(%1 AS INTEGER)").arg(ex.ctx.ANO.trimmed().toInt());
}

// The owner condition of an auxiliary table: its type and entity-or-group columns. Built
// from the choice's kind ("E" or "G") and its integer code only.
QString DonoAuxiliarSQL(const ExecucaoPAD& ex, const QString& colunaTipo, const QString& colunaDono) {
  const QString tipo = ex.ctx.TipoEntidade == u"G" ? QStringLiteral("G") : QStringLiteral("E");
  return QStringLiteral("%1 = '%2' AND %3 = %4").arg(colunaTipo, tipo, colunaDono).arg(ex.ctx.CodGrpEnt);
}

bool RelacionaFicha(const ExecucaoPAD& ex) { return ex.parametros.cadRelacFicha.trimmed() == u"S"; }

// The court unit code test of a TABUNIDADE alias: the legislative entity has the units of
// code "02", every other entity the rest (a unit without a code belongs to neither). A
// group consolidates its members' movement, the council's included, under their own
// organs and units: it has the units of every code.
QString CodigoTCESQL(const ExecucaoPAD& ex, const QString& alias, int tipoEntidade) {
  if (ex.ctx.TipoEntidade == u"G") return alias + QStringLiteral(".CODTCE IS NOT NULL");
  return tipoEntidade == 2 ? alias + QStringLiteral(".CODTCE = '02'")
                           : alias + QStringLiteral(".CODTCE <> '02'");
}

// Rows are ordered by their code; the year only breaks ties (a code received in an
// earlier year with another name, and this year's).
//
// One classification file: its union query answers ANO, NOME, the code columns the
// writer names and the extras; codes and extras are written as N(width), after the year
// and before the name respectively after it, and `cauda` closes every record.
struct Classificacao {
  const char* token;
  bool nomeAparado;
  std::vector<std::pair<const char*, int>> extras;
};

void GravarClassificacao(ExecucaoPAD& ex, const Classificacao& c, const QString& sql,
                         const std::vector<std::pair<const char*, int>>& colunasCodigo,
                         const QString& cauda = {}) {
  const QString token = QString::fromLatin1(c.token);
  avisarGeracaoPAD(token == u"SUBFUNC" ? QStringLiteral("SUBFUNCAO") : token);
  CursorFB q(ex.conexao, sql);
  const int ano = q.colunaExigida("ANO");
  const int nome = q.colunaExigida("NOME");
  std::vector<std::pair<int, int>> codigos, extras;
  for (const auto& [coluna, largura] : colunasCodigo) codigos.emplace_back(q.colunaExigida(coluna), largura);
  for (const auto& [coluna, largura] : c.extras) extras.emplace_back(q.colunaExigida(coluna), largura);
  ArquivoPAD arquivo(ex.ctx, token == u"SUBFUNC" ? QStringLiteral("SUBFUNCAO") : token);
  while (q.proxima()) {
    QString l = NUMERICOTCE(q.textoOuVazio(ano), 4);
    for (const auto& [coluna, largura] : codigos) l += NUMERICOTCE(q.textoOuVazio(coluna), largura);
    const QString n = q.textoOuVazio(nome);
    l += EspacoDireita(80, c.nomeAparado ? n.trimmed() : n);
    for (const auto& [coluna, largura] : extras) l += NUMERICOTCE(q.textoOuVazio(coluna), largura);
    if (!cauda.isEmpty()) l += cauda;
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

// A code list without conditions: the auxiliary rows of the choice united with this
// year's register (duplicates removed by the union).
QString sqlUniaoSimples(const ExecucaoPAD& ex, const QString& auxCampos, const QString& auxTabela,
                        const QString& auxTipo, const QString& auxDono, const QString& atualCampos,
                        const QString& atualTabela) {
  return QStringLiteral(R"(
SELECT DISTINCT %1 FROM %2 WHERE %3
UNION
SELECT DISTINCT %4, %5 FROM %6
ORDER BY 2, 1)")
      .arg(auxCampos, auxTabela, DonoAuxiliarSQL(ex, auxTipo, auxDono), AnoSQL(ex), atualCampos, atualTabela);
}

}  // namespace

QString sqlOrgao(const ExecucaoPAD& ex, int tipoEntidade) {
  QString condicoes =
      QStringLiteral(
          " AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.PODER = T.PODER AND U.ORGAO = T.ORGAO AND ") +
      CodigoTCESQL(ex, QStringLiteral("U"), tipoEntidade) + QStringLiteral(")");
  if (RelacionaFicha(ex))
    condicoes +=
        QStringLiteral(" AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = T.PODER AND D.ORGAO = T.ORGAO)");
  return QStringLiteral(R"(
SELECT DISTINCT ORGANO AS ANO, ORGCOD AS ORGAO, ORGNOME AS NOME FROM MAVIK_ORGAO WHERE %1
UNION
SELECT DISTINCT %2, T.ORGAO, T.NOME FROM TABORGAO T WHERE T.PODER < 90%3
ORDER BY 2, 1)")
      .arg(DonoAuxiliarSQL(ex, QStringLiteral("ORGTIPO"), QStringLiteral("ORGCODENTGRP")), AnoSQL(ex),
           condicoes);
}

QString sqlUnidadeOrcamentaria(const ExecucaoPAD& ex, int tipoEntidade) {
  QString condicoes = QStringLiteral(" AND ") + CodigoTCESQL(ex, QStringLiteral("T"), tipoEntidade);
  if (RelacionaFicha(ex))
    condicoes += QStringLiteral(
        " AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = T.PODER AND D.ORGAO = T.ORGAO AND D.UNIDADE = "
        "T.UNIDADE)");
  return QStringLiteral(R"(
SELECT DISTINCT UNIANO AS ANO, UNICOD AS ORGAO, UNICODORC AS UNIDADE, UNINOME AS NOME, UNIINDENT AS CODTCE
FROM MAVIK_UNIORCAM WHERE %1
UNION
SELECT DISTINCT %2, T.ORGAO, T.UNIDADE, T.NOME, T.CODTCE FROM TABUNIDADE T WHERE T.PODER < 90%3
ORDER BY 2, 3, 1)")
      .arg(DonoAuxiliarSQL(ex, QStringLiteral("UNITIPO"), QStringLiteral("UNICODENTGRP")), AnoSQL(ex),
           condicoes);
}

void ORGAO(ExecucaoPAD& ex) {
  const EntidadeInformante entidade = entidadeInformante(ex.conexao, ex.ctx);
  GravarClassificacao(ex, {"ORGAO", true, {}}, sqlOrgao(ex, entidade.tipo), {{"ORGAO", 2}});
}

void UNIORCAM(ExecucaoPAD& ex) {
  const EntidadeInformante entidade = entidadeInformante(ex.conexao, ex.ctx);
  GravarClassificacao(ex, {"UNIORCAM", false, {{"CODTCE", 2}}}, sqlUnidadeOrcamentaria(ex, entidade.tipo),
                      {{"ORGAO", 2}, {"UNIDADE", 2}}, NUMERICOTCE(entidade.cgc, 14));
}

void FUNCAO(ExecucaoPAD& ex) {
  GravarClassificacao(
      ex, {"FUNCAO", false, {}},
      sqlUniaoSimples(ex, QStringLiteral("FUNCANO AS ANO, FUNCCOD AS CODIGO, FUNCNOME AS NOME"),
                      QStringLiteral("MAVIK_FUNCAO"), QStringLiteral("FUNCTIPO"),
                      QStringLiteral("FUNCCODENTGRP"), QStringLiteral("FUNCAO, NOME"),
                      QStringLiteral("TABFUNCAO")),
      {{"CODIGO", 2}});
}

void SUBFUNC(ExecucaoPAD& ex) {
  GravarClassificacao(
      ex, {"SUBFUNC", false, {}},
      sqlUniaoSimples(ex, QStringLiteral("SUBFUNCANO AS ANO, SUBFUNCCOD AS CODIGO, SUBFUNCNOME AS NOME"),
                      QStringLiteral("MAVIK_SUBFUNCAO"), QStringLiteral("SUBFUNCTIPO"),
                      QStringLiteral("SUBFUNCENTGRP"), QStringLiteral("SUBFUNCAO, NOME"),
                      QStringLiteral("TABSUBFUNCAO")),
      {{"CODIGO", 3}});
}

void PROGRAMA(ExecucaoPAD& ex) {
  GravarClassificacao(
      ex, {"PROGRAMA", false, {}},
      sqlUniaoSimples(ex, QStringLiteral("PROGANO AS ANO, PROGCOD AS CODIGO, PROGNOME AS NOME"),
                      QStringLiteral("MAVIK_PROGRAMA"), QStringLiteral("PROGTIPO"),
                      QStringLiteral("PROGCODENTGRP"), QStringLiteral("PROGRAMA, NOME"),
                      QStringLiteral("TABPROGRAMA")),
      {{"CODIGO", 4}});
}

// The current actions are of TIPO 2 (not a social-security fund's), written as the
// auxiliary rows hold it ("02"), so that a row already received is not repeated.
void PROJATIV(ExecucaoPAD& ex) {
  GravarClassificacao(
      ex, {"PROJATIV", false, {{"TIPO", 2}}},
      sqlUniaoSimples(
          ex, QStringLiteral("PROJANO AS ANO, PROJCOD AS CODIGO, PROJNOME AS NOME, PROJINDENT AS TIPO"),
          QStringLiteral("MAVIK_PROJATIV"), QStringLiteral("PROJTIPO"), QStringLiteral("PROJCODENTGRP"),
          QStringLiteral("PROJATIV, NOME, CAST('02' AS VARCHAR(2))"), QStringLiteral("TABPROJATIV")),
      {{"CODIGO", 5}});
}

// ---- RUBRICA --------------------------------------------------------------------------

int NivelDoCodigo(const QString& codigo) {
  // First position (1-based) from which the code must be all zeros, and the level that gives.
  static constexpr std::pair<int, int> kNiveis[] = {{2, 1}, {3, 2}, {4, 3},  {5, 4},
                                                    {7, 5}, {9, 6}, {11, 7}, {13, 8}};
  for (const auto& [inicio, nivel] : kNiveis) {
    const QString resto = codigo.mid(inicio - 1, 14 - inicio + 1);
    if (resto.size() == 14 - inicio + 1 && resto.count(u'0') == resto.size()) return nivel;
  }
  return 0;
}

// The received codes (without their leading zeros, so that "0319..." and this year's
// "319..." meet; a code typed with other characters is left to the writer to report),
// every valid economic class with its breakdown, and every class as the commitments
// detail it (their breakdown and sub-breakdown) in the commitment's original year.
bool SoDigitos(const QString& texto) {
  if (texto.isEmpty()) return false;
  for (QChar ch : texto)
    if (ch < u'0' || ch > u'9') return false;
  return true;
}

QString sqlRubrica(const ExecucaoPAD& ex) {
  const QString classe = QStringLiteral(
      "TRIM(COALESCE(C.CATEGORIA, '')) || TRIM(COALESCE(C.GRUPO, '')) || TRIM(COALESCE(C.MODALIDADE, '')) || "
      "TRIM(COALESCE(C.ELEMENTO, ''))");
  return QStringLiteral(R"(
SELECT CAST(COALESCE(NULLIF(TRIM(LEADING '0' FROM TRIM(RUBRCOD)), ''), '0') AS VARCHAR(20)) AS CODIGO,
  RUBRNOME AS NOME, RUBRTPNIVEL AS TIPO_CAT,
  RUBRANO AS ANO, CAST(RUBRNUMNIVEL AS INTEGER) AS NIVEL
FROM MAVIK_RUBRICA WHERE %1
UNION
SELECT CAST(%2 || TRIM(COALESCE(C.DESDOBRO, '')) || '000000' AS VARCHAR(20)), C.NOME, C.TIPO_CAT, %3, 0
FROM TABCATEC C WHERE C.VALIDO = 'S'
UNION
SELECT CAST(%2 || TRIM(COALESCE(A.DESDOBRO, C.DESDOBRO, ''))
         || COALESCE(REPLACE(A.SUBDESDOBRO, '.', ''), '000000') AS VARCHAR(20)),
  C.NOME, C.TIPO_CAT,
  COALESCE(CAST(NULLIF(TRIM(A.ANO_RESTO), '') AS INTEGER), EXTRACT(YEAR FROM A.DATAE), %3), 0
FROM TABCATEC C JOIN DESPES A ON A.CATEC = C.CATEC
WHERE C.VALIDO = 'S'
ORDER BY 1, 4, 2, 3, 5)")
      .arg(DonoAuxiliarSQL(ex, QStringLiteral("RUBRTIPO"), QStringLiteral("RUBRCODENTGRP")), classe,
           AnoSQL(ex));
}

void RUBRICA(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("RUBRICA"));
  CursorFB q(ex.conexao, sqlRubrica(ex));
  const int codigo = q.colunaExigida("CODIGO"), nome = q.colunaExigida("NOME"),
            tipo = q.colunaExigida("TIPO_CAT"), ano = q.colunaExigida("ANO"),
            nivel = q.colunaExigida("NIVEL");
  const bool santaClara = ex.parametros.municipio.toUpper() == u"SANTA CLARA DO SUL";
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("RUBRICA"));
  // A code received with its level and the same code of this year (level 0 in the query,
  // the same level once derived) are one record: equal records come out side by side.
  QString anterior;
  while (q.proxima()) {
    const QString c = q.textoOuVazio(codigo).trimmed();
    if (!SoDigitos(c)) {
      // A received code typed by hand with other characters: reported, never fatal.
      ex.erros.RegistraErro(QStringLiteral("RUB_01"), QStringLiteral("RUBRICA"),
                            QStringLiteral("Código: ") + c + QStringLiteral(" Ano: ") + q.textoOuVazio(ano),
                            QStringLiteral("Código de rubrica recebido não é numérico"),
                            QStringLiteral("Corrija o código na tabela auxiliar de rubricas (Arquivos "
                                           "Auxiliares) ou importe o arquivo RUBRICA novamente."));
      continue;
    }
    const int n = q.nulo(nivel) ? 0 : static_cast<int>(q.inteiro(nivel));
    QString l = NUMERICOTCE(q.textoOuVazio(ano), 4);
    l += santaClara ? ZeroDireita(c, 15) : NUMERICOTCE(QLatin1Char('0') + c, 15);
    l += EspacoDireita(110, q.textoOuVazio(nome));
    l += EspacoDireita(1, q.textoOuVazio(tipo));
    l += IntZero(n != 0 ? n : NivelDoCodigo(c), 2);
    if (l == anterior) continue;
    arquivo.gravar(l);
    anterior = l;
  }
  arquivo.fechar();
}

// ---- CTA_OPER -------------------------------------------------------------------------

// The credit-operation accounts are not kept by the suite: the file goes with its frame.
void CTA_OPER(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("CTA_OPER"));
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("CTA_OPER"));
  arquivo.fechar();
}

// ---- CTA_DISP -------------------------------------------------------------------------

// The bank accounts of the run's entities whose court ledger code had a posting of the
// same source and complement up to the period's month; the investment accounts (11351)
// are not cash. The account number column is the one the settings choose.
QString sqlContaDisponivel(const ExecucaoPAD& ex) {
  const bool contaReduzida = ex.parametros.contaDisp.trimmed().startsWith(QLatin1String("a.CONTA,"));
  return QStringLiteral(R"(
SELECT DISTINCT c.BALCO_TCE, a.BANCO, a.AGENCIA, %1 AS CONTA,
  COALESCE(c.FONTE_STN, '0000') AS FONTE_RECURSO,
  COALESCE(c.COMPFR_STN, '0000') AS COMPLEMENTO_FONTE_RECURSO,
  b.TIPO_TCE4 AS UNIORCAM,
  CASE SUBSTRING(c.BALCO_KLOV FROM 1 FOR 4) WHEN '3111' THEN 1 WHEN '3112' THEN 2 WHEN '3114' THEN 3 ELSE 4 END
    AS TIPO,
  CASE b.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 8 THEN 3 ELSE 1 END AS CLASSIF
FROM DESCON a
JOIN DESCON_DETALHE c ON c.CONTA = a.CONTA
JOIN TABEMPRESA b ON b.EMPRESA = a.EMPRESA %2
WHERE EXISTS (SELECT 1 FROM CONDIA_TCE z
              WHERE z.BALCO = c.BALCO_TCE
                AND COALESCE(z.FONTE_STN, '0000') = COALESCE(c.FONTE_STN, '0000')
                AND COALESCE(z.COMPFR_STN, '0') = COALESCE(c.COMPFR_STN, '0')
                AND EXTRACT(MONTH FROM z.DATAE) BETWEEN 1 AND %3
                AND z.UG = a.EMPRESA)
  AND c.BALCO_TCE NOT STARTING WITH '11351'
ORDER BY 1, 2, 3, 4)")
      .arg(contaReduzida ? QStringLiteral("CAST(a.CONTA AS VARCHAR(30))") : QStringLiteral("a.CONTAC"),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("b")))
      .arg(ex.ctx.Mes_Fim);
}

// Digits and X kept; the federal savings bank's accounts carry its operation code first.
QString NumeroContaPAD(const QString& banco, const QString& conta) {
  if (banco.trimmed() == u"104") return QStringLiteral("00000000006") + NUMERICOXTCE(conta, 9);
  return NUMERICOXTCE(conta, 20);
}

void CTA_DISP(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("CTA_DISP"));
  CursorFB q(ex.conexao, sqlContaDisponivel(ex));
  const int balco = q.colunaExigida("BALCO_TCE"), banco = q.colunaExigida("BANCO"),
            agencia = q.colunaExigida("AGENCIA"), conta = q.colunaExigida("CONTA"),
            fonte = q.colunaExigida("FONTE_RECURSO"),
            complemento = q.colunaExigida("COMPLEMENTO_FONTE_RECURSO"),
            uniorcam = q.colunaExigida("UNIORCAM"), tipo = q.colunaExigida("TIPO"),
            classif = q.colunaExigida("CLASSIF");
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("CTA_DISP"));
  const QString zeros4 = QStringLiteral("0000");
  while (q.proxima()) {
    QString l;
    l.reserve(76);
    l += NUMERICOTCE(q.textoOuVazio(balco), 20);
    l += NUMERICOTCE(q.textoOuVazio(uniorcam), 4);
    l += zeros4;
    l += NUMERICOTCE(q.textoOuVazio(banco), 5);
    l += NUMERICOTCE(q.textoOuVazio(agencia), 5);
    l += NumeroContaPAD(q.textoOuVazio(banco), q.textoOuVazio(conta));
    l += NUMERICOTCE(q.textoOuVazio(tipo), 1);
    l += NUMERICOTCE(q.textoOuVazio(classif), 1);
    l += zeros4;
    l += NUMERICOTCE(q.textoOuVazio(fonte), 4);
    l += NUMERICOTCE(q.textoOuVazio(complemento), 4);
    l += zeros4;
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

// ---- CADASTRO and LEIAME --------------------------------------------------------------

std::optional<QString> CADASTRO(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("CADASTRO"));
  const QString pessoa = QStringLiteral("LEFT JOIN DESFOR %1 ON %1.CODIF = M.%2\n");
  QString juncoes;
  const std::pair<const char*, const char*> pessoas[] = {
      {"RE", "CODIF_RESPENTE"},      {"RP", "CODIF_RESPENTE_EPOCA"}, {"EP", "CODIF_EMPRESA_PREST"},
      {"RR", "CODIF_RESPEMP_PREST"}, {"RG", "CODIF_RESPGERADADOS"},  {"CT", "CODIF_CONTABILISTA"},
      {"CI", "CODIF_CONTRINT"}};
  for (const auto& [alias, coluna] : pessoas)
    juncoes += pessoa.arg(QString::fromLatin1(alias), QString::fromLatin1(coluna));
  CursorFB q(ex.conexao, QStringLiteral(R"(
SELECT M.SEQUENCIA, M.OBS, M.OBS30,
  RE.NOME AS NOME_RESPENTE, RE.CARGO AS CARGO_RESPENTE,
  RP.NOME AS NOME_RESPENTE_EPOCA, RP.CARGO AS CARGO_RESPENTE_EPOCA,
  EP.NOME AS NOME_EMPRESA_PREST, EP.TELEF AS TELEF_EMPRESA_PREST,
  RR.NOME AS NOME_RESPEMP_PREST,
  RG.NOME AS NOME_RESPGERADADOS, RG.CARGO AS CARGO_RESPGERADADOS,
  CT.NOME AS NOME_CONTABILISTA, CT.CRCINSC AS CRCINSC_CONTABILISTA,
  CI.NOME AS NOME_CONTRINT, CI.CARGO AS CARGO_CONTRINT
FROM MAVIK_CADASTRO M
%1WHERE M.SEQUENCIA IS NOT NULL %2
ORDER BY M.SEQUENCIA, M.PK_MAVIK_CADASTRO)")
                             .arg(juncoes, FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("M"))));
  struct Campo {
    const char* coluna;
    int largura;
  };
  static constexpr Campo kPessoas[] = {{"NOME_RESPENTE", 30},        {"CARGO_RESPENTE", 30},
                                       {"NOME_RESPENTE_EPOCA", 30},  {"CARGO_RESPENTE_EPOCA", 30},
                                       {"NOME_EMPRESA_PREST", 30},   {"TELEF_EMPRESA_PREST", 15},
                                       {"NOME_RESPEMP_PREST", 30},   {"NOME_RESPGERADADOS", 30},
                                       {"CARGO_RESPGERADADOS", 30},  {"NOME_CONTABILISTA", 30},
                                       {"CRCINSC_CONTABILISTA", 15}, {"NOME_CONTRINT", 30},
                                       {"CARGO_CONTRINT", 30},       {"OBS30", 30}};
  const int sequencia = q.colunaExigida("SEQUENCIA"), obs = q.colunaExigida("OBS");
  std::vector<std::pair<int, int>> campos;
  for (const Campo& c : kPessoas) campos.emplace_back(q.colunaExigida(c.coluna), c.largura);
  const QString periodo = DataPAD(ex.ctx.DtIni) + DataPAD(ex.ctx.DtFim) + DataPAD(QDate::currentDate()) +
                          EspacoDireita(14, ex.ctx.CNPJ) + EspacoDireita(30, ex.ctx.NOMEENTIDADE);
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("CADASTRO"));
  std::optional<QString> ultima;
  while (q.proxima()) {
    QString l = NUMERICOTCE(q.textoOuVazio(sequencia), 10) + periodo;
    for (const auto& [coluna, largura] : campos) l += EspacoDireita(largura, q.textoOuVazio(coluna));
    arquivo.gravar(l);
    ultima = q.textoOuVazio(obs);
  }
  arquivo.fechar();
  return ultima;
}

void LEIAME(ExecucaoPAD& ex, const std::optional<QString>& obs) {
  avisarGeracaoPAD(QStringLiteral("LEIAME"));
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("LEIAME"));
  // The note is one record: a line break typed in it would split the record into two
  // lines of the file while the trailer counts one. Breaks become a space, as in the
  // other text fields; a note without them is written as stored.
  QString nota = obs.value_or(QString());
  if (nota.contains(u'\r') || nota.contains(u'\n') || nota.contains(u'\t'))
    nota = TrocaQuebraLinha(nota, QStringLiteral(" "));
  arquivo.gravar(nota.trimmed().isEmpty() ? EspacoDireita(100, QStringLiteral("Sem Informações"))
                                          : EspacoDireita(1024, nota));
  arquivo.fechar();
}

// ---- RECURSO --------------------------------------------------------------------------

void RECURSO(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("RECURSO"));
  CursorFB q(ex.conexao, QStringLiteral("SELECT DISTINCT FONINDUSO, DESCRICAO FROM FONINDUSO "
                                        "WHERE FONINDUSO IS NOT NULL ORDER BY FONINDUSO"));
  const int codigo = q.colunaExigida("FONINDUSO");
  const int descricao = q.colunaExigida("DESCRICAO");
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("RECURSO"));
  while (q.proxima()) {
    // A code without a non-zero digit is no source.
    const QString fonte = NUMERICOTCE(q.textoOuVazio(codigo), 4);
    if (fonte.count(u'0') == fonte.size()) continue;
    const QString d = q.textoOuVazio(descricao);
    arquivo.gravar(fonte + EspacoDireita(80, d) + EspacoDireita(160, d));
  }
  arquivo.fechar();
}

// ---- CREDOR ---------------------------------------------------------------------------

// Every creditor of a commitment, whichever entity made it: the code lists are shared.
void CREDOR(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("CREDOR"));
  CursorFB q(ex.conexao, QStringLiteral(R"(
SELECT F.CODIF, F.NOME, F.INSMF, F.INEST, F.INSCIM, F.ENDER, F.CEPCI, F.UF, F.CEP, F.TELEF, F.FAX, F.CODTIP
FROM DESFOR F
WHERE EXISTS (SELECT 1 FROM DESPES A WHERE A.CODIF = F.CODIF)
ORDER BY F.CODIF)"));
  const int codif = q.colunaExigida("CODIF"), nome = q.colunaExigida("NOME"),
            insmf = q.colunaExigida("INSMF"), inest = q.colunaExigida("INEST"),
            inscim = q.colunaExigida("INSCIM"), ender = q.colunaExigida("ENDER"),
            cepci = q.colunaExigida("CEPCI"), uf = q.colunaExigida("UF"), cep = q.colunaExigida("CEP"),
            telef = q.colunaExigida("TELEF"), fax = q.colunaExigida("FAX"),
            codtip = q.colunaExigida("CODTIP");
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("CREDOR"));
  while (q.proxima()) {
    QString l;
    l.reserve(238);
    l += NUMERICOTCE(q.textoOuVazio(codif), 10);
    l += EspacoDireita(60, q.textoOuVazio(nome));
    l += NUMERICOTCE(q.textoOuVazio(insmf), 14);
    l += NUMERICOTCE(q.textoOuVazio(inest), 15);
    l += NUMERICOTCE(q.textoOuVazio(inscim), 15);
    l += EspacoDireita(50, q.textoOuVazio(ender));
    l += EspacoDireita(30, q.textoOuVazio(cepci));
    l += EspacoDireita(2, q.textoOuVazio(uf));
    l += NUMERICOTCE(q.textoOuVazio(cep), 8);
    l += NUMERICOTCE(q.textoOuVazio(telef), 15);
    l += NUMERICOTCE(q.textoOuVazio(fax), 15);
    l += QStringLiteral("01");
    l += q.textoOuVazio(codtip).trimmed() == u"02" ? QStringLiteral("01") : QStringLiteral("02");
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

}  // namespace mavik
