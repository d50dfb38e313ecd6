/*
 * Writes COMISSAO.TXT and MEMCOMISSAO.TXT from the database and reports missing values as it goes.
 * Both writers select their rows through the same condition, so that the members written belong to
 * commissions tied to a reportable procurement. A row is written first and checked afterwards: a
 * missing value leaves its field empty in the file and is passed to RegistraErro. Commissions are
 * written as the query delivers them, whereas members are first gathered in memory, because their
 * order depends on a value computed here.
 */
#include "licitacon/EscritoresComissao.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesDocumento.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/AnexosLicitacon.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <vector>

namespace mavik {
namespace {

const QString kMenuComissoes =
    QStringLiteral("MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / PORTARIAS.");
const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");

// Null becomes an empty text, which is what the checks of missing values test for.
QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// Null must not become "0" here, or a missing number or year would pass the checks as a value.
QString inteiro(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// The commissions linked to a reported procurement (R3, R5, entity filter); a commission
// designated after the date is left out.
CondicaoSQL comissaoLigada(const ContextoLicitacon& ctx, const QString& membro) {
  // The rules are appended inside the EXISTS below, which is why its subquery supplies the aliases
  // a and z. The calling query must supply c, and the member alias when one is given.
  const CondicaoSQL regras = condicaoLicitacaoReportavel(ctx, RegrasReportavel::comissao());
  CondicaoSQL c;
  // With an empty `membro` a link of the commission is enough. With an alias, a link whose CODIGO
  // is null covers all members of the commission, and one with a CODIGO covers that member alone.
  // EXISTS keeps a commission linked to several procurements from being repeated.
  c.sql =
      QStringLiteral(
          " AND c.DATA <= ? AND EXISTS (SELECT 1 FROM LICITCOMISS lk JOIN CADLIC a ON a.NUMLIC = lk.NUMLIC "
          "JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC WHERE lk.CODCOMISS = c.CODCOMISS") +
      (membro.isEmpty() ? QString()
                        : QStringLiteral(" AND (lk.CODIGO IS NULL OR lk.CODIGO = %1.CODIGO)").arg(membro)) +
      regras.sql + QLatin1Char(')');
  // Values are bound by position: the date's mark comes first in the text, before those of the
  // rules, so the order of these two steps must follow the SQL.
  c.parametros << ctx.DtFim;
  c.parametros += regras.parametros;
  return c;
}

}  // namespace

// One pass over the query: the attachment is saved, the line written and then its values checked,
// so the errors come in the order of the lines.
void GeraCOMISSAO(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: COMISSAO.TXT..."));
  const CondicaoSQL ligada = comissaoLigada(x.ctx, {});
  // Columns are read below by index, so a change to this list must be carried into the value()
  // calls. "WHERE 1 = 1" is there because the condition appended to it starts with AND.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT c.CODCOMISS, c.DATA, EXTRACT(YEAR FROM c.DATA) AS ANO_COMISSAO, c.TIPO, "
                     "c.DT_INI_PI, c.DT_FIM_PI, c.PORTARIA, c.ARQDIGITAL, c.TPARQDIGITAL "
                     "FROM COMISSAO c WHERE 1 = 1") +
          ligada.sql + QStringLiteral(" ORDER BY c.CODCOMISS"),
      ligada.parametros);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("COMISSAO"));
  while (q.next()) {
    const QString nr = inteiro(q.value(0));
    const QString ano = inteiro(q.value(2));
    const QString tipo = campoTexto(q.value(3));
    const QString designacao = campoData(q.value(1));
    const QString inicio = campoData(q.value(4));
    // A null and a zero-length document both end as an empty array, which skips the saving and
    // raises COM00.
    const QByteArray anexo = q.value(7).isNull() ? QByteArray() : q.value(7).toByteArray();
    const QString nome = nomeAnexoComissao(nr, aparado(q.value(6)), aparado(q.value(8)));
    if (!anexo.isEmpty()) gravarAnexo(x.ctx.CaminhoTXT, nome, anexo);
    // The order is that of the file's layout, which the conference reads back: dates in fields 4
    // to 6, the attachment's name in field 7.
    arq.gravar({nr, ano, tipo, designacao, inicio, campoData(q.value(5)), nome});

    const QString id = nr.isEmpty() ? QStringLiteral("COMISSÃO: [vazio]") : QStringLiteral("COMISSÃO: ") + nr;
    // Adds the menu path to each solution text, so the calls below give only the instruction
    // itself.
    auto verifica = [&](bool vazio, const char* codigo, const QString& mensagem, const QString& solucao) {
      if (vazio)
        x.RegistraErro(QString::fromLatin1(codigo), solucao + QLatin1Char(' ') + kMenuComissoes, mensagem, id,
                       QStringLiteral("COMISSAO"));
    };
    verifica(anexo.isEmpty(), "COM00", QStringLiteral("Comissão sem Documento informado."),
             QStringLiteral("RELACIONE UM DOCUMENTO COM A COMISSÃO QUE ESTÁ SENDO GERADA."));
    verifica(nr.isEmpty(), "COM01", QStringLiteral("Número da comissão não informado."),
             QStringLiteral("INFORME O NÚMERO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
    verifica(ano.isEmpty(), "COM02", QStringLiteral("Ano da Comissão não informado."),
             QStringLiteral("INFORME O ANO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
    // Trimmed for the test only; the line above was written with the value as campoTexto returned
    // it.
    verifica(tipo.trimmed().isEmpty(), "COM03",
             QStringLiteral("Tipo de Comissão não informado. [Valores Válidos: E(Especial), G(Pregão), "
                            "P(Permanente), S(Servidor Designado)]"),
             QStringLiteral("INFORME O TIPO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
    verifica(designacao.isEmpty(), "COM04", QStringLiteral("Data de Designação não informada."),
             QStringLiteral("INFORME A DATA DE DESIGNAÇÃO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
    verifica(inicio.isEmpty(), "COM05", QStringLiteral("Data de Inicio de Vigência não informada."),
             QStringLiteral("INFORME A DATA DE INICIO DA VIGÊNCIA DA COMISSÃO QUE ESTÁ SENDO GERADA."));
  }
  arq.fechar();
}

// The text must match exactly, with case and accents: "Cargo Comissão" gives "C", "cargo comissão"
// gives an empty code, which GeraMEMCOMISSAO reports as MCS07.
QString tipoCargoMembro(const QString& cargotp) {
  static const std::pair<const char16_t*, const char16_t*> tabela[] = {
      {u"Agente Político", u"A"},  {u"Cargo Comissão", u"C"}, {u"Emprego Temporário", u"T"},
      {u"Servidor Efetivo", u"E"}, {u"Outra", u"O"},
  };
  for (const auto& [texto, codigo] : tabela)
    if (cargotp == QStringView(texto)) return QString::fromUtf16(codigo);
  return {};
}

// Also an exact match, so "Secretario" is found only without an accent. "Membro" and "Suplente"
// share the code "M"; an unknown text gives an empty code, reported as MCS08.
QString tipoAtribuicaoMembro(const QString& cargo) {
  static const std::pair<const char16_t*, const char16_t*> tabela[] = {
      {u"Leiloeiro", u"L"},  {u"Membro", u"M"},          {u"Suplente", u"M"},
      {u"Presidente", u"P"}, {u"Secretario", u"S"},      {u"Servidor Designado", u"D"},
      {u"Pregoeiro", u"G"},  {u"Equipe de Apoio", u"A"}, {u"Agente de Contratação", u"C"},
  };
  for (const auto& [texto, codigo] : tabela)
    if (cargo == QStringView(texto)) return QString::fromUtf16(codigo);
  return {};
}

// Works in two stages: the query rows become prepared lines with their checks, then the sorted
// lines are written and checked. The three subqueries on DESFOR use the same filter and order, so
// they describe the same person.
void GeraMEMCOMISSAO(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: MEMCOMISSAO.TXT..."));
  const CondicaoSQL ligada = comissaoLigada(x.ctx, QStringLiteral("m"));
  // The member's person record: the first DESFOR row with the member's CPF, if any.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT c.CODCOMISS, EXTRACT(YEAR FROM c.DATA) AS ANO_COMISSAO, c.TIPO, c.DATA, c.PORTARIA, "
          "m.CODIGO, m.NOME, m.CPF, m.CARGO, m.CARGOTP, m.CARGO_ENTIDADE, "
          "(SELECT FIRST 1 d.CODIF FROM DESFOR d WHERE d.INSMF = m.CPF ORDER BY d.CODIF) AS CODIF, "
          "(SELECT FIRST 1 d.ESTRANGEIRO FROM DESFOR d WHERE d.INSMF = m.CPF ORDER BY d.CODIF) AS "
          "ESTRANGEIRO, "
          "(SELECT FIRST 1 d.CODTIP FROM DESFOR d WHERE d.INSMF = m.CPF ORDER BY d.CODIF) AS CODTIP "
          "FROM MEMBROS m JOIN COMISSAO c ON c.CODCOMISS = m.CODCOMISS WHERE 1 = 1") +
          ligada.sql + QStringLiteral(" ORDER BY c.CODCOMISS, m.CODIGO"),
      ligada.parametros);

  struct Linha {
    QString tipoDocumento;
    QStringList campos;
    // The checks are held back until the line is written, so the errors follow the sorted order of
    // the file and not that of the query.
    std::function<void()> verificar;
  };
  // The document type is worked out in code, so the query cannot order by it. The later sort is
  // stable: types P, F, P, F become F, F, P, P, with members of equal type still in the query's
  // order.
  std::vector<Linha> linhas;
  while (q.next()) {
    const QString nr = inteiro(q.value(0));
    const QString ano = inteiro(q.value(1));
    const QString tipoComissao = campoTexto(q.value(2));
    const QString designacao = campoData(q.value(3));
    const QString portaria = aparado(q.value(4));
    const QString nomeMembro = campoTexto(q.value(6));
    const QString cpf = aparado(q.value(7));
    // A line break inside the text would split the record in two, since the file's lines are
    // separated by breaks.
    const QString cargo = campoTexto(TrocaQuebraLinha(q.value(8).toString(), QStringLiteral(" ")));
    const QString cargoEntidade = campoTexto(q.value(10));
    // A null CODIF means that no DESFOR row has the member's CPF. The type is then "P", and the
    // supplier number in the error's identification stays empty.
    const bool temPessoa = !q.value(11).isNull();
    const QString codif = inteiro(q.value(11));
    const QString tpDocumento =
        temPessoa ? tipoDocumentoPessoa(q.value(12), q.value(13)) : QStringLiteral("P");
    const QString tpCargo = tipoCargoMembro(aparado(q.value(9)));
    // Looked up from the stored text, not from `cargo`, which has already been through the
    // line-break and field treatment.
    const QString tpAtribuicao = tipoAtribuicaoMembro(aparado(q.value(8)));
    // Takes the act as number, one separator and a four-digit year: "123/2024" has 8 characters,
    // so the first 3 give "123" and the last 4 give "2024". With 5 characters or fewer no number
    // is left, and MCS10 reports it.
    const QString nrAto = portaria.size() > 5 ? portaria.left(portaria.size() - 5) : QString();
    const QString anoAto = portaria.right(4);

    Linha l;
    l.tipoDocumento = tpDocumento;
    // Fifteen fields, as the layout demands; the last four are always empty but must be present
    // for the count to match.
    l.campos = {nr,     ano,       tipoComissao, tpDocumento, SoNumero(cpf),
                cargo,  tpCargo,   tpAtribuicao, designacao,  nrAto,
                anoAto, QString(), QString(),    QString(),   QString()};
    // The values are captured by copy because the check runs after this loop iteration has ended.
    // `x` can be held by reference, as it outlives the list of lines.
    l.verificar = [&x, nr, nomeMembro, cpf, cargo, cargoEntidade, codif, tpDocumento, tpCargo, tpAtribuicao,
                   designacao, nrAto, anoAto]() {
      const QString idPessoa =
          QStringLiteral("FORNECEDOR: ") + codif + QStringLiteral(", NOME: ") + nomeMembro;
      const QString idMembro = QStringLiteral("COMISSÃO: ") + nr + QStringLiteral(", FUNÇÃO: ") + cargo +
                               QStringLiteral(", CARGO:") + cargoEntidade + QStringLiteral(", NOME:") +
                               nomeMembro;
      // Unlike in GeraCOMISSAO, the solution arrives complete, since document errors are solved in
      // the supplier register and the others in the commissions menu.
      auto verifica = [&](bool vazio, const char* codigo, const QString& mensagem, const QString& id,
                          const QString& solucao) {
        if (vazio)
          x.RegistraErro(QString::fromLatin1(codigo), solucao, mensagem, id, QStringLiteral("MEMCOMISSAO"));
      };
      auto informe = [](const char* oque) {
        return QStringLiteral("INFORME ") + QString::fromUtf8(oque) +
               QStringLiteral(" DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA. ") + kMenuComissoes;
      };
      // The type and number of the document come from the person's record, so these two errors
      // identify the supplier; the ones after them identify the commission and the member's
      // function.
      verifica(tpDocumento.isEmpty(), "MCS04",
               QStringLiteral("Tipo de Documento do Membro da comissão não Informado. [Valores Válidos: "
                              "E(Estrangeiro), F(CPF), J(CNPJ), P(Identificador Provisório)]."),
               idPessoa, kSolucaoFornecedor);
      verifica(cpf.isEmpty(), "MCS05",
               QStringLiteral("Número de Documento do Membro da comissão não Informado."), idPessoa,
               kSolucaoFornecedor);
      verifica(cargo.trimmed().isEmpty(), "MCS06",
               QStringLiteral("Cargo do membro da comissão não informado."), idMembro, informe("O CARGO"));
      verifica(tpCargo.isEmpty(), "MCS07",
               QStringLiteral("Tipo de cargo do membro da comissão não informado. [Valores Válidos: A(Agente "
                              "Político), C(Comissionado), E(Efetivo), O(Outros), P(Empregado Público), "
                              "T(Empregado Temporário)]"),
               idMembro, informe("O TIPO DE CARGO"));
      verifica(tpAtribuicao.isEmpty(), "MCS08",
               QStringLiteral("Tipo de Atribuição do membro da comissão não informado. [Valores Válidos:  "
                              "A(Equipe de Apoio), D(Servidor Designado), G(Pregoeiro), L(Leiloeiro), "
                              "M(Membro/Suplente), P(Presidente), S(Secretário), C(Agente de Contratação)]"),
               idMembro, informe("O TIPO DE ATRIBUIÇÃO"));
      verifica(designacao.isEmpty(), "MCS09",
               QStringLiteral("Data de Designação do membro da comissão não informado."), idMembro,
               informe("A DATA DE DESIGNAÇÃO"));
      verifica(nrAto.trimmed().isEmpty(), "MCS10",
               QStringLiteral("Nr. do Ato de Designação do membro da comissão não informado."), idMembro,
               informe("O NÚMERO DO ATO DE DESIGNAÇÃO"));
      verifica(anoAto.trimmed().isEmpty(), "MCS11",
               QStringLiteral("Ano do Ato de Designação do membro da comissão não informado."), idMembro,
               informe("O ANO DO ATO DE DESIGNAÇÃO"));
    };
    linhas.push_back(std::move(l));
  }
  // Ordered by the document type; within a type in the order of commission and member.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const Linha& a, const Linha& b) { return a.tipoDocumento < b.tipoDocumento; });
  ArquivoLicitacon arq(x.ctx, QStringLiteral("MEMCOMISSAO"));
  // Each line is written before its check runs, so a reported member is in the file too.
  for (const Linha& l : linhas) {
    arq.gravar(l.campos);
    l.verificar();
  }
  // Closed only after the last line has been written.
  arq.fechar();
}

}  // namespace mavik
