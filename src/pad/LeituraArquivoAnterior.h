#pragma once
// Reading back PAD files transmitted earlier (last December's set, the court's
// registers, the monthly ledger files): the file found whatever its letter case, its
// header checked against the owner's CNPJ and the previous year, the trailer left out,
// and fixed-position fields read with the file and line named when they cannot be.

#include "app/erros/Erros.h"
#include "app/texto/Valor.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mavik {

struct DonoImportacao;

namespace leitura {

struct LinhaArquivo {
  int numero = 0;  // line number in the file, 1 = header
  QString texto;
};

struct ArquivoLido {
  QString nome;                     // as found in the folder
  std::vector<LinhaArquivo> dados;  // data lines, trailer and blank end lines left out
  LinhaArquivo primeira;            // first line after the header (even a trailer)
};

// The owner's CNPJ as the headers carry it: digits, zero-padded to 14.
QString cnpjDoDono(const QString& cnpj);

// Locates (the first of `nomes` present), reads and checks the header of one file of
// `pasta`. Empty on success, else the message.
QString lerArquivo(const QString& pasta, const QStringList& nomes, const DonoImportacao& dono,
                   ArquivoLido& lido);

// A line that cannot be read: its file, its number and why.
class ErroLinha : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

[[noreturn]] void linhaInvalida(const QString& arquivo, int numero, const QString& motivo);

// The field at 1-based `inicio`; raises ErroLinha when the line is shorter.
QString exigir(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho);
// An amount field (see valorDoCampo); raises ErroLinha when it is not one.
Valor exigirValor(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho = 13);
// A whole number between `minimo` and `maximo`; raises ErroLinha otherwise.
int exigirInteiro(const QString& arquivo, const LinhaArquivo& l, int inicio, int tamanho, int minimo,
                  int maximo);

}  // namespace leitura
}  // namespace mavik
