// Where the run takes last year's figures from and which import controls are shown, as
// the screen's events and the choice's counts decide.
#include "pad/EstadoAnterior.h"

#include <gtest/gtest.h>

using namespace mavik;
using Q = QuantidadesAnterior;

namespace {

Q com(std::initializer_list<std::pair<Q::Tabela, int>> linhas) {
  Q q;
  for (const auto& [t, n] : linhas) q.qtde[static_cast<size_t>(t)] = n;
  return q;
}

enum class Passo { Escolha, F7, F8 };

}  // namespace

TEST(EstadoAnterior, EventosDaTelaEContagensDaEscolha) {
  const Q vazio;
  const Q soBrub = com({{Q::BRUB_ANT, 3}});  // budget lines only: not enough for the tables
  const Q comBver = com({{Q::BVER_ANT, 242}});
  const Q comAuxiliar = com({{Q::FUNCAO, 1}, {Q::BVMOVANT, 1}});
  const struct {
    const char* nome;
    const char* forma;
    std::vector<Passo> passos;
    Q quantidades;
    bool tabela, controles, pasta, botaoAuxiliares, aviso;
  } casos[] = {
      // Activation alone: automatic F7 in the new mode, F8 otherwise; controls hidden.
      {"novo, ativado", "N", {}, vazio, true, false, false, false, false},
      {"antigo, ativado", "A", {}, vazio, false, false, true, false, false},
      {"vazio é o antigo", "", {}, vazio, false, false, true, false, false},
      // New mode: the choice's counts decide; the notice when nothing was imported.
      {"novo, nada importado", "N", {Passo::Escolha}, vazio, false, false, true, false, true},
      {"novo, só BRUB_ANT", "N", {Passo::Escolha}, soBrub, false, false, true, false, false},
      {"novo, com BVER_ANT", "N", {Passo::Escolha}, comBver, true, false, false, false, false},
      // F7 shows the controls and takes the tables; F8 hides them and takes the folder.
      {"novo, nada, F7", "N", {Passo::Escolha, Passo::F7}, vazio, true, true, true, true, true},
      {"novo, com dados, F8", "N", {Passo::Escolha, Passo::F8}, comBver, false, false, true, false, false},
      {"novo, auxiliares cheias, F7",
       "N",
       {Passo::Escolha, Passo::F7},
       comAuxiliar,
       true,
       true,
       true,
       false,
       false},
      // Old mode: the counts change nothing; only the keys do.
      {"antigo, com dados", "A", {Passo::Escolha}, comBver, false, false, true, false, false},
      {"antigo, F7", "A", {Passo::Escolha, Passo::F7}, vazio, true, true, true, true, false},
      {"antigo, F7 e F8",
       "A",
       {Passo::Escolha, Passo::F7, Passo::F8},
       vazio,
       false,
       false,
       true,
       false,
       false},
      // A new choice in the new mode after F7 goes back to what its counts say.
      {"novo, F7 e outra escolha", "N", {Passo::F7, Passo::Escolha}, vazio, false, true, true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EstadoAnterior e = ativarTelaAnterior(QString::fromLatin1(c.forma));
    for (const Passo p : c.passos) {
      if (p == Passo::Escolha) e = aoEscolherDono(e, c.quantidades);
      if (p == Passo::F7) e = aplicarTecla(e, TeclaAnterior::F7);
      if (p == Passo::F8) e = aplicarTecla(e, TeclaAnterior::F8);
    }
    EXPECT_EQ(e.ImpArqAntTabela, c.tabela);
    EXPECT_EQ(e.controlesVisiveis, c.controles);
    EXPECT_EQ(e.pastaVisivel(), c.pasta);
    EXPECT_EQ(e.botaoAuxiliaresVisivel(), c.botaoAuxiliares);
    EXPECT_EQ(!e.aviso().isEmpty(), c.aviso);
  }
  // The notice says where to import: F7 while the controls are hidden, the button once shown.
  const QString aviso = QStringLiteral(
      "A configuração no parâmetro, para geração dos arquivos auxiliares esta como (N)ova "
      "\rporém não há dados importados nas tabelas de movimentos anteriores");
  const EstadoAnterior oculto = aoEscolherDono(ativarTelaAnterior(QStringLiteral("N")), vazio);
  EXPECT_EQ(oculto.aviso(), aviso + QStringLiteral("\rPressione F7 para mostrar os controles de importação e "
                                                   "use o botão \"Arquivos do ano anterior\"."));
  EXPECT_EQ(aplicarTecla(oculto, TeclaAnterior::F7).aviso(),
            aviso + QStringLiteral("\rImporte-os com o botão \"Arquivos do ano anterior\"."));
}
