/*
 * Decides whether last year's figures come from imported tables or from a folder of files, and
 * which import controls show. The state is passed by value: ativarTelaAnterior builds it, while
 * aplicarTecla and aoEscolherDono return a changed copy that the caller must keep. Activation
 * comes first, because the modoNovo it sets decides whether the counts later handed to
 * aoEscolherDono may switch the source.
 */
#include "pad/EstadoAnterior.h"

#include "app/banco/ConexaoFB.h"

namespace mavik {
namespace {

// Rows are found by position, so kContagens must follow the order of the enum Tabela. An extra row
// does not compile, but a missing one leaves null names at the end.
struct Contagem {
  const char* tabela;
  const char* colunaTipo;
  const char* colunaDono;
};

// A fixed list: the only table and column names that reach the SQL.
constexpr std::array<Contagem, QuantidadesAnterior::kTabelas> kContagens{{
    {"MAVIK_BREC_ANT", "TIPO", "CODENTGRP"},
    {"MAVIK_REC_ANT", "TIPO", "CODENTGRP"},
    {"MAVIK_BRUB_ANT", "TIPO", "CODENTGRP"},
    {"MAVIK_BVER_ANT", "TIPO", "CODENTGRP"},
    {"MAVIK_BVMOVANT", "TIPO", "CODENTGRP"},
    {"MAVIK_FUNCAO", "FUNCTIPO", "FUNCCODENTGRP"},
    {"MAVIK_ORGAO", "ORGTIPO", "ORGCODENTGRP"},
    {"MAVIK_PROGRAMA", "PROGTIPO", "PROGCODENTGRP"},
    {"MAVIK_PROJATIV", "PROJTIPO", "PROJCODENTGRP"},
    {"MAVIK_RUBRICA", "RUBRTIPO", "RUBRCODENTGRP"},
    {"MAVIK_SUBFUNCAO", "SUBFUNCTIPO", "SUBFUNCENTGRP"},
    {"MAVIK_UNIORCAM", "UNITIPO", "UNICODENTGRP"},
}};

}  // namespace

bool QuantidadesAnterior::HabilitaArqAuxMovAnt() const {
  // BRUB_ANT is left out: with 5 rows there and none in these four, this is still true while
  // anteriorVazio is false.
  return (*this)[BREC_ANT] == 0 && (*this)[REC_ANT] == 0 && (*this)[BVER_ANT] == 0 && (*this)[BVMOVANT] == 0;
}

bool QuantidadesAnterior::HabilitaArqAuxCadAnt() const {
  // Relies on FUNCAO to UNIORCAM being contiguous in the enum.
  for (int t = FUNCAO; t <= UNIORCAM; ++t)
    if (qtde[static_cast<size_t>(t)] != 0) return false;
  return true;
}

bool QuantidadesAnterior::anteriorVazio() const { return HabilitaArqAuxMovAnt() && (*this)[BRUB_ANT] == 0; }

QString tabelaContada(QuantidadesAnterior::Tabela t) {
  return QString::fromLatin1(kContagens[static_cast<size_t>(t)].tabela);
}

QuantidadesAnterior GetQtdeRegistrosAnt(ConexaoFB& conexao, const QString& tipo, int codigo) {
  QuantidadesAnterior q;
  for (size_t i = 0; i < kContagens.size(); ++i) {
    const Contagem& c = kContagens[i];
    // Table and column names cannot be bound as parameters, so they are spliced in from the
    // constant list; the owner's type and code are bound.
    q.qtde[i] =
        conexao
            .valor(QStringLiteral("SELECT COALESCE(COUNT(1),0) AS QTDEREG FROM %1 WHERE %2 = ? AND %3 = ?")
                       .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.colunaTipo),
                            QString::fromLatin1(c.colunaDono)),
                   {tipo, codigo})
            .toInt();
  }
  return q;
}

bool EstadoAnterior::botaoAuxiliaresVisivel() const {
  // Until an owner is chosen there are no counts, and the button follows the controls alone.
  return controlesVisiveis && (!quantidades || quantidades->HabilitaArqAuxCadAnt());
}

QString EstadoAnterior::aviso() const {
  if (!modoNovo || !quantidades || !quantidades->anteriorVazio()) return {};
  // Where to import them: the controls are hidden until F7 shows them.
  return QStringLiteral(
             "A configuração no parâmetro, para geração dos arquivos auxiliares esta como (N)ova \rporém não "
             "há dados importados nas tabelas de movimentos anteriores") +
         (controlesVisiveis
              ? QStringLiteral("\rImporte-os com o botão \"Arquivos do ano anterior\".")
              : QStringLiteral("\rPressione F7 para mostrar os controles de importação e use o botão "
                               "\"Arquivos do ano anterior\"."));
}

EstadoAnterior ativarTelaAnterior(const QString& formaImportaArqAux) {
  EstadoAnterior e;
  // Blanks and case are ignored, so " n " also selects the new mode.
  e.modoNovo = formaImportaArqAux.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
  return aplicarTecla(e, e.modoNovo ? TeclaAnterior::F7Automatico : TeclaAnterior::F8);
}

EstadoAnterior aplicarTecla(EstadoAnterior estado, TeclaAnterior tecla) {
  switch (tecla) {
    case TeclaAnterior::F7:
      estado.ImpArqAntTabela = true;
      estado.controlesVisiveis = true;
      break;
    case TeclaAnterior::F7Automatico:
      estado.ImpArqAntTabela = true;
      estado.controlesVisiveis = false;
      break;
    case TeclaAnterior::F8:
      estado.ImpArqAntTabela = false;
      estado.controlesVisiveis = false;
      break;
  }
  return estado;
}

EstadoAnterior aoEscolherDono(EstadoAnterior estado, const QuantidadesAnterior& quantidades) {
  estado.quantidades = quantidades;
  // In the new mode this overrides the source the last key set; otherwise the key's choice stands.
  // Rows only in BRUB_ANT give false, so the folder is read and pastaVisivel shows its box.
  if (estado.modoNovo) estado.ImpArqAntTabela = !quantidades.HabilitaArqAuxMovAnt();
  return estado;
}

}  // namespace mavik
