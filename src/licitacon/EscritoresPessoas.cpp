/*
 * Turns the persons tied to procurements and contracts into the lines of PESSOAS.TXT, and produces
 * a MEMBROCONS.TXT without records. pessoasDaExecucao only builds SQL text and its parameters, a
 * union of supplier codes; GeraPESSOAS wraps that union as a derived table, joins it back to
 * DESFOR and runs it. Each row is written first and checked afterwards, so a person with gaps
 * stays in the file and is also reported through RegistraErro. Placeholders are positional, so SQL
 * text and parameter list have to grow together and in the same order.
 */
#include "licitacon/EscritoresPessoas.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mavik {
namespace {

// Default remedy for the checks in GeraPESSOAS; PES14 extends it with a hint of its own.
const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");

QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The DESFOR codes of the five sources, as one derived table of distinct codes: the
// persons are then read once each, by key.
CondicaoSQL pessoasDaExecucao(const ContextoLicitacon& ctx) {
  // Text and parameters are appended side by side from here on: a branch inserted in the middle
  // must put its values at the same place in the list, or later placeholders receive the wrong
  // ones.
  CondicaoSQL c;
  // 1. Members of commissions designated up to the date, linked to a procurement of the
  //    chosen entities (the member's person record has the member's CPF).
  c.sql = QStringLiteral(
              "SELECT f.CODIF FROM MEMBROS mb JOIN DESFOR f ON f.INSMF = mb.CPF "
              "JOIN COMISSAO c ON c.CODCOMISS = mb.CODCOMISS "
              "JOIN LICITCOMISS lk ON lk.CODCOMISS = c.CODCOMISS JOIN CADLIC a ON a.NUMLIC = lk.NUMLIC "
              "WHERE c.DATA <= ?") +
          ctx.filtroSobre(QStringLiteral("a"));
  // Bound first because its placeholder stands in the first branch. The entity filter is appended
  // as text only and brings no parameter.
  c.parametros << ctx.DtFim;

  // One rule text serves three branches. It is glued straight after each query, so each must
  // already have a WHERE, and each names CADLIC as a and CADLICITACAO as z.
  const CondicaoSQL regras = condicaoLicitacaoReportavel(ctx, RegrasReportavel::semAnoNemTela());
  auto comRegras = [&](const QString& sql) {
    // UNION, unlike UNION ALL, removes repeats: a supplier that is bidder, quoted supplier and
    // contractor at once yields one code, hence one line in the file. The rule parameters are
    // added again with each use, since each copy of the text has its own placeholders.
    c.sql += QStringLiteral(" UNION ") + sql + regras.sql;
    c.parametros += regras.parametros;
  };
  // 2. Bidders of the last session and suppliers of the price quotations.
  comRegras(QStringLiteral(
      "SELECT p.CODIF FROM PROLICS p JOIN CADLIC a ON a.NUMLIC = p.NUMLIC "
      "JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
      "WHERE p.SESSAO = (SELECT MAX(s.SESSAO) FROM CADLIC_SESSAO s WHERE s.NUMLIC = a.NUMLIC)"));
  // WHERE 1 = 1 filters nothing; it lets the appended rules start with AND.
  comRegras(QStringLiteral(
      "SELECT fo.CODIF FROM FCADORC fo JOIN CADORC o ON o.ID_CADORC = fo.ID_CADORC "
      "JOIN CADLIC a ON a.NUMLIC = o.NUMLIC JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC WHERE 1 = 1"));
  // 3. Authors of the appeals recorded on the procurement's event documents.
  comRegras(
      QStringLiteral("SELECT ri.CODIF FROM MAVIK_EVENTO ev "
                     "JOIN CADLICITACAO z ON z.NLICITACAO = ev.NUMLIC JOIN CADLIC a ON a.NUMLIC = z.NUMLIC "
                     "JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO "
                     "JOIN RECURSO_INTERPOSICAO_LIC ri ON ri.NUMLIC = a.NUMLIC AND ri.SESSAO = doc.SESSAO "
                     "AND ri.COD_RECURSO = doc.COD_RECURSO WHERE ev.TIPO = 'L'"));
  // 4-5. Contractors and persons responsible of contracts not yet sent.
  c.sql += QStringLiteral(" UNION SELECT a.CODIF FROM CONTRATOS a WHERE 1 = 1") + condicaoContratoPendente();
  // In both contract branches the alias a means CONTRATOS, not CADLIC, because
  // condicaoContratoPendente is appended to both. It comes as plain text, without parameters.
  c.sql += QStringLiteral(
               " UNION SELECT cr.CODIF FROM CONTRATOS_RESPONSAVEL cr "
               "JOIN CONTRATOS a ON a.CODIGO = cr.NUMERO WHERE 1 = 1") +
           condicaoContratoPendente();
  return c;
}

}  // namespace

void GeraPESSOAS(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: PESSOAS.TXT..."));
  const CondicaoSQL pessoas = pessoasDaExecucao(x.ctx);
  // ORDER BY 2, 1 counts columns, so persons come by name, then code; moving a column in the list
  // changes the order. The city is matched by state and upper-cased name, and the lowest code wins
  // among several. With no match, or no UF, the code is NULL and PES14 reports it below.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT d.CODIF, SUBSTRING(d.NOMEFOR FROM 1 FOR 60) AS NM_PESSOA, d.ESTRANGEIRO, d.CODTIP, "
          "d.AUDESP_NUMERO, d.ESTRANGEIRO_DOC, d.INEST, d.INSCIM, d.EMAIL, d.SITE, d.UF, "
          "(SELECT FIRST 1 m.CODIGO FROM TABMUNICIPIO m WHERE m.UF = d.UF "
          "AND m.NOMECIDADE = UPPER(d.CEPCI) AND m.COCEP IS NOT NULL ORDER BY m.CODIGO) AS "
          "CD_MUNICIPIO_IBGE, "
          "d.ENDER, SUBSTRING(d.COMPL FROM 1 FOR 150) AS COMPLEMENTO, d.BAIRRO, d.CEP, d.TELEF "
          "FROM (") +
          pessoas.sql + QStringLiteral(") p JOIN DESFOR d ON d.CODIF = p.CODIF ORDER BY 2, 1"),
      pessoas.parametros);
  const QSqlRecord r = q.record();
  // Positions are looked up once instead of by name for each row. A name missing from the query
  // gives -1, and its values would then read as null without stopping the run, so keep these names
  // equal to the column aliases above.
  const int cCodif = r.indexOf(QStringLiteral("CODIF")), cNome = r.indexOf(QStringLiteral("NM_PESSOA")),
            cEstr = r.indexOf(QStringLiteral("ESTRANGEIRO")), cTip = r.indexOf(QStringLiteral("CODTIP")),
            cAudesp = r.indexOf(QStringLiteral("AUDESP_NUMERO")),
            cDocEstr = r.indexOf(QStringLiteral("ESTRANGEIRO_DOC")),
            cInest = r.indexOf(QStringLiteral("INEST")), cInscim = r.indexOf(QStringLiteral("INSCIM")),
            cEmail = r.indexOf(QStringLiteral("EMAIL")), cSite = r.indexOf(QStringLiteral("SITE")),
            cUf = r.indexOf(QStringLiteral("UF")), cIbge = r.indexOf(QStringLiteral("CD_MUNICIPIO_IBGE")),
            cEnder = r.indexOf(QStringLiteral("ENDER")), cCompl = r.indexOf(QStringLiteral("COMPLEMENTO")),
            cBairro = r.indexOf(QStringLiteral("BAIRRO")), cCep = r.indexOf(QStringLiteral("CEP")),
            cTelef = r.indexOf(QStringLiteral("TELEF"));

  ArquivoLicitacon arq(x.ctx, QStringLiteral("PESSOAS"));
  while (q.next()) {
    const bool estrangeiro = ehEstrangeiro(q.value(cEstr));
    const QString tpDocumento = tipoDocumentoPessoa(q.value(cEstr), q.value(cTip));
    const QString tpPessoa = tipoPessoa(q.value(cEstr), q.value(cTip));
    // The foreigner flag picks one column and there is no fallback: a foreigner with a blank
    // ESTRANGEIRO_DOC gets PES02 even when AUDESP_NUMERO is filled.
    const QString nrDocumento = campoTexto(q.value(estrangeiro ? cDocEstr : cAudesp));
    const QString nome = campoTexto(q.value(cNome));
    const QString uf = campoTexto(q.value(cUf));
    // NULL must become an empty text here; converted directly it would be "0", and PES14, which
    // tests for emptiness, would not fire.
    const QString ibge = q.value(cIbge).isNull() ? QString() : QString::number(q.value(cIbge).toLongLong());
    const QString logradouro = campoTexto(q.value(cEnder));
    // Street and number both come from ENDER: the street field takes the address text, the number
    // field what ValorNumerico draws from that same text.
    const QString nrEndereco = ValorNumerico(aparado(q.value(cEnder)), 5);
    const QString complemento = campoTexto(q.value(cCompl));
    // Fields are positional. The empty strings hold the places of fields left unfilled, so
    // removing one would shift all those after it.
    arq.gravar({tpDocumento,
                nrDocumento,
                tpPessoa,
                nome,
                QString(),
                ValorNumerico(aparado(q.value(cInest)), 30),
                campoTexto(q.value(cInscim)),
                QString(),
                QString(),
                QString(),
                campoTexto(q.value(cEmail)),
                campoTexto(q.value(cSite)),
                uf,
                ibge,
                logradouro,
                nrEndereco,
                complemento,
                campoTexto(q.value(cBairro)),
                ValorNumerico(aparado(q.value(cCep)), 8),
                campoTexto(q.value(cTelef))});

    const QString codif = aparado(q.value(cCodif));
    const QString id = QStringLiteral("FORNECEDOR: ") + codif + QStringLiteral(", NOME: ") + nome;
    // Registers an error when its first argument is true and then returns, so one person can
    // collect several codes in a single pass.
    auto verifica = [&](bool vazio, const char* codigo, const QString& mensagem, const QString& ident,
                        const QString& solucao = kSolucaoFornecedor) {
      if (vazio)
        x.RegistraErro(QString::fromLatin1(codigo), solucao, mensagem, ident, QStringLiteral("PESSOAS"));
    };
    verifica(tpDocumento.trimmed().isEmpty(), "PES01",
             QStringLiteral("Tipo de Documento não Informado. [Valores Válidos: E(Estrangeiro), F(CPF), "
                            "J(CNPJ), P(Identificador Provisório)]."),
             id);
    verifica(nrDocumento.trimmed().isEmpty(), "PES02", QStringLiteral("Número do Documento não Informado."),
             id);
    verifica(tpPessoa.trimmed().isEmpty(), "PES03",
             QStringLiteral("Tipo de Pessoa não Informado. [Valores Válidos: C(Consórcio), F(Física), "
                            "J(Jurídica), S(Sociedade de Propósito Específico)]."),
             id);
    // Identified by code alone, since the name that id would show is the very thing missing.
    verifica(nome.trimmed().isEmpty(), "PES04", QStringLiteral("Nome da Pessoa não Informado."),
             QStringLiteral("FORNECEDOR: ") + codif);
    // The address is demanded only of natural persons or holders of a J document. A consortium (C)
    // with document J is checked; a legal entity (J) with a provisional document (P) is not.
    if (tpPessoa == u"F" || tpDocumento == u"J") {
      verifica(uf.trimmed().isEmpty(), "PES13",
               QStringLiteral("Sigla da UF do Endereço da Pessoa não Informado."), id);
      verifica(ibge.isEmpty(), "PES14",
               QStringLiteral("Código do IBGE do Município não informado ou não encontrado."), id,
               kSolucaoFornecedor +
                   QStringLiteral(" OBS: ALTERE O FORNECEDOR E INFORME UMA CIDADE VÁLIDA, OU VERIFIQUE SE O "
                                  "CAMPO UF ESTÁ SEM PREENCHER."));
      verifica(logradouro.trimmed().isEmpty(), "PES15", QStringLiteral("Nome do Logradouro não Informado."),
               id);
      verifica(nrEndereco.trimmed().isEmpty(), "PES16",
               QStringLiteral("Número do endereço do Logradouro não Informado."), id);
      // Asks for a complement only when the number is missing too, so PES17 comes together with
      // PES16 and never alone.
      verifica(complemento.trimmed().isEmpty() && nrEndereco.trimmed().isEmpty(), "PES17",
               QStringLiteral("Complemento do Endereço não Informado."), id);
    }
  }
  arq.fechar();
}

void GeraMEMBROCONS(ExecucaoLicitacon& x) {
  // No wait-window text for this file: it has no query, only its header.
  ArquivoLicitacon arq(x.ctx, QStringLiteral("MEMBROCONS"));
  // Nothing is passed to gravar between construction and closing, so the file has no records.
  arq.fechar();
}

}  // namespace mavik
