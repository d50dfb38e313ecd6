#pragma once
// What the lot, item and proposal files share: the three kinds of judgement, the
// procurement columns every main query reads, the tests on codes, the persons, the
// final results and the awarded items of each lot.

#include "app/texto/Valor.h"
#include "licitacon/ExecucaoLicitacon.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

class QSqlQuery;

namespace mavik::julgamento {

// How a procurement was judged, from DISCR7 and its status rows of the last session:
//   Global  all items together ("GLOBAL", status row without item and lot);
//   Lote    per lot ("GLOBAL", status row per lot);
//   Item    per item (no "GLOBAL", status row per item).
enum class Ramo { Global, Lote, Item };
inline constexpr Ramo kRamos[] = {Ramo::Global, Ramo::Lote, Ramo::Item};
// The level the kind writes as a literal: G, L or I.
QString literalNivel(Ramo r);

// On a procurement `a`.
inline const QString kUltimaSessao =
    QStringLiteral("(SELECT MAX(ss.SESSAO) FROM CADLIC_SESSAO ss WHERE ss.NUMLIC = a.NUMLIC)");
inline const QString kGlobal = QStringLiteral("COALESCE(POSITION('GLOBAL' IN a.DISCR7), 0) > 0");
// The columns of the procurement (`a`, its CADLICITACAO `z`) every main query reads; the
// phase takes the reference date as its one bound value, the first of the statement.
extern const QString kColunasLicitacao;

QString aparado(const QVariant& v);
Valor valor(const QVariant& v);
// Two decimals with a comma.
QString decimal(Valor v);
// "In L": the value without spaces occurs in the text L; an empty value never does.
bool em(const QString& v, const char* lista);
// "One of": the trimmed value equals one of the codes.
bool umDe(const QString& v, std::initializer_list<const char*> codigos);

struct Licitacao {
  int numlic = 0;
  QString nr, ano, modalidade, tpLicitacao, proclic, comp, micro, fase;
  QVariant datae, dtenv, dthom;
  bool obra = false, liberaCompra = false, global = false, tabelaRef = false;
  int itensSemLote = 0, itens = 0;

  // The judgement level of the procurement files (a reference table makes it "I").
  QString nivel() const {
    if (global && !tabelaRef) return itensSemLote == 0 ? QStringLiteral("L") : QStringLiteral("G");
    return QStringLiteral("I");
  }
  // The level ITEM.TXT computes (the reference table does not count there).
  QString nivelItem() const {
    if (global) return itensSemLote == 0 ? QStringLiteral("L") : QStringLiteral("G");
    return QStringLiteral("I");
  }
  // Homologated values are due: adjudicated, and a modality that homologates.
  bool homologa() const { return fase == u"ADH" && !em(modalidade, "CPC,RPO,PRD,PRI,MAI"); }
  bool vencedorNaFase() const { return em(fase, "ADH") && !em(modalidade, "PRD,PRI,RPO"); }
  bool direta() const { return em(modalidade, "PRD,PRI,RPO"); }
  // Sort key of every file: modality, year, number (then the procurement itself).
  std::tuple<QString, QString, QString, int> chave() const { return {modalidade, ano, nr, numlic}; }
};

// The procurement columns of a row of a query that selected kColunasLicitacao.
Licitacao lerLicitacao(const QSqlQuery& q);

// A person of DESFOR, read once per run.
struct Pessoa {
  bool existe = false;
  QString codif, nome, tipoDocumento, audesp, insmf;
};

class Pessoas {
 public:
  explicit Pessoas(ConexaoFB& c) : c_(c) {}
  // The person of the code; one that does not exist (or a null code) has existe false.
  Pessoa operator()(const QVariant& codif);

 private:
  ConexaoFB& c_;
  QHash<int, Pessoa> cache_;
};

// The final result of a lot or item (CADPRO_FINAL of the last session), the winning row
// first.
struct Final {
  bool existe = false;
  int subem = 0;
  Valor vatof, vaunf, percBdi, percEnc;
};

// The final value counts when the result status COMP is '3' and the row won, or when
// COMP is none of '0' to '3'.
bool finalConta(const Final& f, const QString& comp);

using ChaveFinal = std::pair<int, int>;

// Per procurement and ITEMP, of the chosen entities.
std::map<ChaveFinal, Final> finais(ExecucaoLicitacon& x);

// An item inside a lot, awarded (for lots judged together) or estimated.
struct Detalhe {
  qint64 item = 0;
  QString descricao;
  Valor estimadoUnitario, unitario, quantidade, homologado;
};

using ChaveLote = std::pair<int, qint64>;

// The awarded items of each lot: CADPRO rows that won (SUBEM 1), or of a lot that was
// deserted or failed, grouped per procurement, lot and item.
std::map<ChaveLote, std::vector<Detalhe>> itensAdjudicados(ExecucaoLicitacon& x);

}  // namespace mavik::julgamento
