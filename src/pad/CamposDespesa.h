#pragma once
// The pieces the commitment, liquidation and payment files share: the 13-character
// commitment number (a liquidation or payment refers back to its commitment by it, so
// the three files must build it identically), the PAD field formats, the procurement
// modality and legal-basis tables, and the small SQL texts the three queries repeat.

#include "app/erros/Erros.h"
#include "app/texto/Valor.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace mavik {

// ---- Field formats --------------------------------------------------------------------

// HIST: line breaks and tabs become spaces, the court cleaning, cut to 400; "NADA
// INFORMADO" when nothing is left; then 400 characters, spaces after.
QString HistoricoPAD(const QString& texto);
// An amount with more digits than its field holds. Cutting it would write another
// figure: the file is not written and the run logs it (see GeracaoPAD).
class ValorForaDoCampo : public ErroMavik {
 public:
  ValorForaDoCampo(Valor valor, int largura);
  Valor valor;
  int largura;
};

// AMT: the amount in cents, 13 digits, no sign. ValorForaDoCampo when the amount in cents
// has more than 13 digits.
QString ValorPAD(Valor valor);
// Whether the amount in cents, its sign aside, has at most `digitos` digits.
bool CabeValorPAD(Valor valor, int digitos);
// The amount in cents in `digitos` digits, no sign; ValorForaDoCampo when it does not fit.
QString ValorSemSinalPAD(Valor valor, int digitos);
// SGN: "-" for a negative amount, "+" otherwise.
QString SinalPAD(Valor valor);
// S13, S12 (`largura` 13 or 12): the amount in cents with its sign inside the field. Zero
// or more: AMT in `largura` digits; negative: "-" and the absolute value in `largura` - 1
// digits. The sign is that of the amount in cents, so nothing reads "-0".
// ValorForaDoCampo when the amount does not fit (see CabeSinalizadoPAD).
QString ValorSinalizadoPAD(Valor valor, int largura);
// Whether ValorSinalizadoPAD(valor, largura) holds every digit of the amount in cents
// (S11: up to 999.999.999,99 and down to -99.999.999,99).
bool CabeSinalizadoPAD(Valor valor, int largura);
// N(w) of a query value (null -> w zeros).
QString NumeroPAD(const QVariant& valor, int w);
// A(w) of a query value (null -> w spaces).
QString TextoPAD(const QVariant& valor, int w);
// DATE: ddmmyyyy of a query value ("00000000" for null).
QString DataPAD(const QVariant& valor);
QString DataPAD(QDate data);

// ---- Commitment number ----------------------------------------------------------------

// The municipalities whose commitments are numbered per entity (the entity code goes
// into the commitment number). `municipio` is compared in upper case, as stored.
bool NumeraEmpenhoPorEntidade(const QString& municipio);
// "000" + year + N(6) of the number, or, in the entity-numbering municipalities,
// "000" + year + the entity code + N(5) of the number. Always 13 characters: an entity
// code of two to four digits takes the place of one to three of the leading zeros
// (entity 12, commitment 42 of 2024: "0020241200042"); a longer one keeps the rightmost
// 13. TCE_4111 writes a commitment's document with this same number.
QString NumeroEmpenhoPAD(const QString& municipio, const QString& ano, qint64 empresa, const QVariant& nempg);
// The same with the municipality's rule already looked up (NumeraEmpenhoPorEntidade), for
// the writers, which build it once per row.
QString NumeroEmpenhoPAD(bool porEntidade, const QString& ano, qint64 empresa, const QVariant& nempg);
// Commitments of 2022 and before still carry the old resource codes.
bool AnoComFontesAntigas(const QString& ano);

// ---- Commitment classification --------------------------------------------------------

// The court modality of a commitment's procurement: the first three characters of the
// procurement's object type when set; else from its modality number (1-22); else "DPV"
// for a direct purchase under art. 24 (`licit` "DISPENSA (ART. 24)"); else "NSA".
QString ModalidadeLicitacao(const QVariant& tipoObjetoTce, const QVariant& especieTce, const QVariant& licit);
// The two-digit legal-basis code of a procurement's legal basis text (whole text,
// exactly as the suite's list writes it); empty when the text is not in the list.
QString LegislacaoNum(const QString& artigoInciso);
// The modality field (3): "NSA" for the placeholder "___", else the modality.
QString CampoModalidadePAD(const QString& modalidade);
// The legal-basis field (2): "08" for the modalities of Lei 14.133 ("PCP", "PCE", "CCE",
// "CCP"), else N(2) of the table's code.
QString CampoLegislacaoPAD(const QString& modalidade, const QString& legislacaoNum);
// The expense class letter ("O", "I", "F" or "X") of a 14-digit expense code.
QString ClasseDespesa(const QString& rubrica);
// The expense code field (15): "0" + code, or code + "0" in SANTA CLARA DO SUL.
QString CodigoDespesaPAD(const QString& municipio, const QString& rubrica);
// Shared-procurement flag and CNPJ (1 + 14).
QString CompartilhadaPAD(const QVariant& licitCompartilhada, const QVariant& cnpj,
                         const QVariant& nrLicitacao);

// ---- SQL pieces -----------------------------------------------------------------------

// The period end as a SQL date literal body ('dd.mm.yyyy'). Raises ErroConversao when the
// run's text is not a date of that form, so nothing else can reach the SQL text.
QString DataSQL(const QString& dataPonto);
// FILTRO_EMPRESA with TABEMPRESA replaced by the alias of the table that carries the
// entity code in a writer's query.
QString FiltroEmpresaAlias(const QString& filtro, const QString& alias);
// The conditions that select the commitments of the EMPENHO file (DESPES A on its budget
// line DESDIS B), " AND " first: non-zero, not a reinforcement, budgetary or a
// previous-year extra-budgetary line (ledger 3211/3212), the entity, dated up to the
// period's end.
QString FiltrosEmpenhoSQL(const QString& filtroEmpresa, const QString& sDtFim);
// The commitment's year as text: ANO_RESTO when set, else the year of its date.
QString AnoEmpenhoSQL(const QString& alias);
// The contract-number expression of CONTRATO_PAD: only the two known expressions reach
// the SQL text ("C" or the first four characters of the code; anything else the number).
QString ExpressaoContratoPAD(const QString& contratoPad);

// ---- Reading rows ---------------------------------------------------------------------

// The position of a named column of a query's result, looked up once per query.
// Raises ErroInterno when the query has no such column (a writer out of step with its SQL).
int Coluna(const QSqlRecord& registro, const char* nome);

}  // namespace mavik
