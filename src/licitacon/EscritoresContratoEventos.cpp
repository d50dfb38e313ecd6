/*
 * Builds the files on what surrounds a contract: its events, the documents of those events with
 * their attachments, and the people responsible for it. Each writer supplies a lambda that returns
 * the SELECT for one procurement branch, and consultarRamos joins the branches and binds their
 * values. The first seven columns are the contract key in all three, so the loops read their own
 * data from column 7 on. A line is written before its checks run, and problems found in events and
 * responsible people are registered without holding the line back.
 */
#include "licitacon/EscritoresContratoEventos.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesDocumento.h"
#include "licitacon/AnexosLicitacon.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/ConsultaContratos.h"

#include <QSqlQuery>
#include <functional>

namespace mavik {
namespace {

// Gives an empty text for null, so results can be joined into messages and tested with isEmpty
// directly.
QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The code-column rule in SQL: the first three characters, "___" removed, null as empty.
QString codigoSQL(const QString& coluna) {
  // Examples: "APO___" gives "APO", and both "___" and null give an empty text. Since the result
  // is not null, NOT IN tests on it keep rows that have no code.
  return QStringLiteral("REPLACE(SUBSTRING(COALESCE(%1, '') FROM 1 FOR 3), '___', '')").arg(coluna);
}

// A query over both branches: `corpo(ramo)` is the branch's SELECT with its reportable
// condition (one bound value) followed by `extra` (its own bound values).
QSqlQuery consultarRamos(ExecucaoLicitacon& x, const std::function<QString(RamoContrato)>& corpo,
                         const QVariantList& extra, const QString& uniao, const QString& ordem) {
  // Values are bound by position, so each branch adds its date and then `extra`, in the order in
  // which the placeholders stand in the text of `corpo`. The ORDER BY applies to the joined
  // result, which is why callers pass column numbers.
  QStringList partes;
  QVariantList parametros;
  for (const RamoContrato ramo : kRamosContrato) {
    partes << corpo(ramo);
    parametros << x.ctx.DtFim << extra;
  }
  return x.conexao.consultar(partes.join(uniao) + QStringLiteral(" ORDER BY ") + ordem, parametros);
}

QString identificacaoContrato(const QString& numero, const QString& ano) {
  return QStringLiteral("CONTRATO: ") + numero + QLatin1Char('/') + ano;
}

}  // namespace

// Code "12/2024", sequence "3" and extension ".pdf" give "Contrato_12_2024_3.pdf" before
// nomeAnexoSeguro is applied. Dots are replaced in the base first, so the one before the extension
// is the only dot left.
QString nomeAnexoContrato(const QString& codigo, const QString& sequencia, const QString& extensao) {
  QString base = codigo + QLatin1Char('_') + sequencia;
  for (const QChar c : {QChar(u'.'), QChar(u'-'), QChar(u'/')}) base.replace(c, QLatin1Char('_'));
  QString ext = extensao;
  return nomeAnexoSeguro(QStringLiteral("Contrato_") + base + QLatin1Char('.') +
                         ext.remove(QLatin1Char('.')));
}

// Writes one line per event dated up to the end of the run, leaving out the events whose document
// type is in the excluded list, and registers events without sequence or date.
void GeraEVENTO_CON(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: EVENTO_CON.TXT..."));
  // An amendment or apostille event counts only with the term it belongs to (same
  // contract, term and date).
  const QString termo =
      QStringLiteral(
          " AND (%1 NOT IN ('APO', 'TAD')"
          " OR EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO ta WHERE ta.CONTRATO = ev.CONTRATO"
          " AND ta.TERMO = ev.TERMO AND ta.DTLAN = ev.DTLAN)"
          " OR EXISTS (SELECT 1 FROM CONTRATOSAPOSTILAMENTO tp WHERE tp.CONTRATO = ev.CONTRATO"
          " AND tp.TERMO = ev.TERMO AND tp.DTLAN = ev.DTLAN))")
          .arg(codigoSQL(QStringLiteral("ev.TIPO_EVENTO")));
  // The constant 1 = 1 lets the reportable condition begin with AND. The left join keeps events
  // that have no document, whose publication fields are then empty. The event date placeholder
  // stands after the one of the reportable condition, matching the order used by consultarRamos.
  auto corpo = [&](RamoContrato ramo) {
    return QStringLiteral("SELECT ") + colunasChaveContrato(ramo, x.ctx) +
           QStringLiteral(", ev.SQ_EVENTO, ") + codigoSQL(QStringLiteral("ev.TIPO_EVENTO")) +
           QStringLiteral(" AS CD_TIPO_EVENTO, ev.DT_EVENTO, doc.VEICPUB, doc.DS_PUBLICACAO, doc.TITULO") +
           origemContrato(ramo) +
           QStringLiteral(
               " JOIN MAVIK_EVENTO ev ON ev.TIPO = 'C' AND ev.CONTRATO = a.CODIGO"
               " LEFT JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO WHERE 1 = 1") +
           condicaoContratoReportavel(x.ctx, ramo) + QStringLiteral(" AND ev.DT_EVENTO <= ? AND ") +
           codigoSQL(QStringLiteral("ev.TIPO_DOCUMENTO")) +
           QStringLiteral(" NOT IN ('CTR', 'ODC', 'ECP', 'ARG', 'NOE', 'ETC')") + termo;
  };
  // Sort numbers count from 1: 11 is VEICPUB, then procurement year and number, contract number,
  // event type (9) and sequence (8).
  QSqlQuery q =
      consultarRamos(x, corpo, {x.ctx.DtFim}, QStringLiteral(" UNION "), QStringLiteral("11, 2, 1, 5, 9, 8"));

  ArquivoLicitacon arq(x.ctx, QStringLiteral("EVENTO_CON"));
  while (q.next()) {
    const QString sq = campoTexto(q.value(7));
    const QString data = campoData(q.value(9));
    arq.gravar(referenciaContrato(q.value(0), q.value(1), q.value(2), q.value(3)) +
               QStringList{campoTexto(q.value(4)), campoTexto(q.value(5)), campoTexto(aparado(q.value(6))),
                           sq, campoCodigo(q.value(8)), data, campoTexto(q.value(10)),
                           campoTexto(aparado(q.value(11))), QString(), QString(), QString()});

    // Text that lets the user find the record of a problem. The document title is selected for
    // this message and is not part of the line.
    const QString id = identificacaoContrato(aparado(q.value(4)), aparado(q.value(5))) +
                       QStringLiteral(", TIPO DE DOCUMENTO: ") + aparado(q.value(12));
    if (sq.trimmed().isEmpty())
      x.RegistraErro(
          QStringLiteral("ECO07"),
          QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A SEQUÊNCIA DO EVENTO NÃO "
                         "PODE ESTAR VAZIO."),
          QStringLiteral("Sequência do Evento não informado."), id, QStringLiteral("EVENTO_CON"));
    if (data.isEmpty())
      x.RegistraErro(
          QStringLiteral("ECO09"),
          QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A DATA DO EVENTO NÃO PODE "
                         "ESTAR VAZIA."),
          QStringLiteral("Data do Evento não informada."), id, QStringLiteral("EVENTO_CON"));
  }
  arq.fechar();
}

// Writes one line per event document and saves the attached file beside the text files under the
// name given on the line.
void GeraDOCUMENTO_CON(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: DOCUMENTO_CON.TXT..."));
  // The document's key stands for its file in the union; the file is read row by row.
  auto corpo = [&](RamoContrato ramo) {
    // COALESCE keeps events without a type, which a bare comparison with 'CON' would discard. The
    // select brings the document's key and file extension but not its content.
    return QStringLiteral("SELECT ") + colunasChaveContrato(ramo, x.ctx) +
           QStringLiteral(
               ", a.CODIGO, ev.SQ_EVENTO, ev.TIPO_EVENTO, ev.TIPO_DOCUMENTO, doc.PK_MAVIK_DOCUMENTO, "
               "doc.TPARQDIGITAL") +
           origemContrato(ramo) +
           QStringLiteral(
               " JOIN MAVIK_EVENTO ev ON ev.TIPO = 'C' AND ev.CONTRATO = a.CODIGO"
               " LEFT JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO WHERE 1 = 1") +
           condicaoContratoReportavel(x.ctx, ramo) +
           QStringLiteral(" AND ev.DT_EVENTO <= ? AND COALESCE(ev.TIPO_EVENTO, '') <> 'CON'");
  };
  // Sorted by modality, procurement year and number, contract number, file extension (13) and
  // event sequence (9). Rows are named in this order, so it also determines the order in which
  // names are reserved.
  QSqlQuery q =
      consultarRamos(x, corpo, {x.ctx.DtFim}, QStringLiteral(" UNION "), QStringLiteral("3, 2, 1, 5, 13, 9"));

  ArquivoLicitacon arq(x.ctx, QStringLiteral("DOCUMENTO_CON"));
  // Lives for the whole run of the loop so that a name can be checked against those reserved for
  // earlier rows.
  NomesAnexos nomes;
  while (q.next()) {
    // An event whose type yields no code loses its sequence, both on the line and in the
    // attachment name.
    const QString sq = campoCodigo(q.value(9)).isEmpty() ? QString() : aparado(q.value(8));
    // The key is null when the left join found no document. The event still gives a line, with the
    // file name empty.
    const bool temDocumento = !q.value(11).isNull();
    // The reserved name is used for the file on disk and for the line, so the two must come from
    // this single call; reserving again could give another name.
    const QString nome =
        temDocumento ? nomes.reservar(nomeAnexoContrato(aparado(q.value(7)), sq, aparado(q.value(12))))
                     : QString();
    if (temDocumento) {
      // Content is fetched by key, one document at a time, so a single attachment is held in
      // memory here rather than all of them.
      const QByteArray anexo =
          x.conexao
              .valor(QStringLiteral("SELECT ARQDIGITAL FROM MAVIK_DOCUMENTO WHERE PK_MAVIK_DOCUMENTO = ?"),
                     {q.value(11)})
              .toByteArray();
      if (!anexo.isEmpty()) gravarAnexo(x.ctx.CaminhoTXT, nome, anexo);
    }
    arq.gravar(referenciaContrato(q.value(0), q.value(1), q.value(2), q.value(3)) +
               QStringList{campoTexto(q.value(4)), campoTexto(q.value(5)), campoTexto(aparado(q.value(6))),
                           campoTexto(sq), campoCodigo(q.value(10)), nome});
  }
  arq.fechar();
}

// Writes one line per person responsible for a contract. The period comes from a different
// expression in each branch, but under the same two aliases, so the loop reads both alike.
void GeraRESPONSAVEL_CON(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: RESPONSAVEL_CON.TXT..."));
  // With the court record the responsibility has its own period (the contract's when
  // absent); without it, always the contract's validity.
  auto corpo = [&](RamoContrato ramo) {
    // The end date tries the person's own DATAFIM, then the latest closing date among the
    // amendments, then VIGENF. For example, with no DATAFIM and amendments closing in June and
    // September, September is used even if VIGENF is in March.
    const QString periodo =
        ramo == RamoContrato::ComLicitacao
            ? QStringLiteral(
                  "COALESCE(r.DATAINI, a.VIGENI) AS DT_INICIO, COALESCE(r.DATAFIM, (SELECT "
                  "MAX(ad.DATAENCERRAMENTO) FROM CONTRATOSADITAMENTO ad WHERE ad.CONTRATO = a.CODIGO), "
                  "a.VIGENF) AS DT_FINAL")
            : QStringLiteral("a.VIGENI AS DT_INICIO, a.VIGENF AS DT_FINAL");
    return QStringLiteral("SELECT ") + colunasChaveContrato(ramo, x.ctx) +
           QStringLiteral(", p.CODIF, p.NOME, p.CODTIP, p.AUDESP_NUMERO, r.TIPO, ") + periodo +
           origemContrato(ramo) +
           QStringLiteral(
               " JOIN CONTRATOS_RESPONSAVEL r ON r.NUMERO = a.CODIGO JOIN DESFOR p ON p.CODIF = r.CODIF"
               " WHERE 1 = 1") +
           condicaoContratoReportavel(x.ctx, ramo);
  };
  // No extra values: the date of the reportable condition is the one value bound per branch. UNION
  // ALL keeps equal rows, so a person registered twice with the same data gives two lines.
  QSqlQuery q =
      consultarRamos(x, corpo, {}, QStringLiteral(" UNION ALL "), QStringLiteral("3, 2, 1, 6, 5, 8"));

  const QString solucaoPessoa = QStringLiteral(
      "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE "
      "FORNECEDORES.");
  ArquivoLicitacon arq(x.ctx, QStringLiteral("RESPONSAVEL_CON"));
  while (q.next()) {
    const QString nr = campoTexto(aparado(q.value(4)));
    const QString ano = campoTexto(aparado(q.value(5)));
    const QString codtip = aparado(q.value(9));
    // Type "01" is written as J and "02" as F; any other value, an empty one included, is written
    // as P.
    const QString tipoDocumento = codtip == u"01"   ? QStringLiteral("J")
                                  : codtip == u"02" ? QStringLiteral("F")
                                                    : QStringLiteral("P");
    const QString documento = SoNumero(aparado(q.value(10)));
    const QString inicio = campoData(q.value(12));
    arq.gravar(referenciaContrato(q.value(0), q.value(1), q.value(2), q.value(3)) +
               QStringList{nr, ano, campoTexto(aparado(q.value(6))), tipoDocumento, documento,
                           campoTexto(aparado(q.value(11))), inicio, campoData(q.value(13)), QString(),
                           QString(), QString()});

    // Problems with the document are reported against the supplier's record, where they are
    // corrected. The missing start date below is reported against the contract instead, because
    // the validity is entered there.
    const QString pessoa = QStringLiteral("FORNECEDOR: ") + aparado(q.value(7)) + QStringLiteral(", NOME: ") +
                           aparado(q.value(8));
    if (tipoDocumento.isEmpty())
      x.RegistraErro(QStringLiteral("RCO07"), solucaoPessoa,
                     QStringLiteral("Tipo de Documento do Responsável do Contrato não Informado. [Valores "
                                    "Válidos: F(CPF)."),
                     pessoa, QStringLiteral("RESPONSAVEL_CON"));
    if (documento.isEmpty())
      x.RegistraErro(QStringLiteral("RCO08"), solucaoPessoa,
                     QStringLiteral("Número de Documento do Responsável do Contrato não Informado."), pessoa,
                     QStringLiteral("RESPONSAVEL_CON"));
    // The start is empty when VIGENI is null and, in the branch with the court record, the person
    // has no DATAINI either.
    if (inicio.isEmpty())
      x.RegistraErro(
          QStringLiteral("RCO10"),
          QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS, "
                         "INFORME O CAMPO: VIGÊNCIA DE"),
          QStringLiteral("Data de Inicio da Responsabilidade não Informada."), identificacaoContrato(nr, ano),
          QStringLiteral("RESPONSAVEL_CON"));
  }
  arq.fechar();
}

}  // namespace mavik
