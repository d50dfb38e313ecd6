#pragma once
// The seven auxiliary registers as the PAD screen's tabs edit them by hand: the rows of
// the chosen entity or group, the checks of a save in their fixed order, the save and
// the delete, each applied in one transaction.

#include "app/banco/TabelaEditavel.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace mavik {

class ConexaoFB;

// One column the editing panel fills.
struct CampoAuxiliar {
  const char* coluna;
  const char* rotulo;  // caption on the panel and the grid
  int largura;         // characters (the year: 4)
  const char* falta;   // the warning of a save without it
};

struct DefinicaoAuxiliar {
  const char* aba;  // the tab's caption
  const char* tabela;
  const char* colunaTipo;
  const char* colunaDono;
  std::vector<CampoAuxiliar> campos;  // in the order of the checks; the year first
  const char* colunaCnpj = nullptr;   // checked by ValidaCNPJ (units)
};

// The seven registers in the order of their tabs: Função, Orgão, Programa,
// Projeto\Atividade, Rubrica, Subfunções, Unidades Orçamentárias.
const std::vector<DefinicaoAuxiliar>& definicoesAuxiliares();

class CadastroAuxiliar {
 public:
  CadastroAuxiliar(ConexaoFB& conexao, const DefinicaoAuxiliar& definicao);

  const DefinicaoAuxiliar& definicao() const { return definicao_; }
  TabelaEditavel& tabela() { return tabela_; }
  int quantidade() const { return tabela_.quantidade(); }
  bool aberto() const { return tabela_.aberta(); }

  // The owner's rows ("SELECT * FROM <table> WHERE <type> = ? AND <owner> = ?", by key).
  void abrir(const QString& tipo, int codigo);
  void fechar();

  // The editing panel's values of a row (by column), or of a new row of `exercicio`.
  QVariantMap valores(int linha) const;
  QVariantMap novo(int exercicio) const;

  // The first failing check of `valores`, or empty.
  QString validar(const QVariantMap& valores) const;
  // "&Confirmar": checks (the first failure shown as a warning), then stores the values
  // in row `linha` (a new row when empty) and applies it in one transaction. A rejected
  // change is rolled back with "Erro ao Gravar o Regitro!!!" and the rows stay as they
  // were loaded. True when committed.
  bool confirmar(std::optional<int> linha, const QVariantMap& valores);
  // "&Excluir": asks, then deletes and applies in one transaction (errors as above) and
  // reloads. True when the row was deleted.
  bool excluir(int linha);

 private:
  ConexaoFB& conexao_;
  const DefinicaoAuxiliar& definicao_;
  TabelaEditavel tabela_;
  QString tipo_;
  int codigo_ = 0;
};

}  // namespace mavik
