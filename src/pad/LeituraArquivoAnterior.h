#pragma once
// Reading back PAD files transmitted earlier (last December's set, the court's
// registers, the monthly ledger files): the file found whatever its letter case, its
// frame checked whole before any line is used (Windows-1252 text, CR LF or LF line ends,
// the trailer's count equal to the data lines, no line wider than its layout), its
// header checked against the owner's CNPJ and the previous year, and fixed-position
// fields read with the file and line named when they cannot be.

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
  QString cabecalho;                // the header line
  std::vector<LinhaArquivo> dados;  // data lines, trailer and blank end lines left out
  LinhaArquivo primeira;            // first line after the header (even a trailer)
};

// The owner's CNPJ as the headers carry it: digits, zero-padded to 14.
QString cnpjDoDono(const QString& cnpj);

// Locates (the first of `nomes` present), reads and checks the frame and the header of
// one file of `pasta`; `largura` is the widest data line its layout allows (0: not
// checked). Empty on success, else the message, which names the file.
QString lerArquivo(const QString& pasta, const QStringList& nomes, const DonoImportacao& dono,
                   ArquivoLido& lido, int largura = 0);

// The same checks on bytes already read from the file `nome`.
QString lerConteudo(const QString& nome, const QByteArray& bytes, const DonoImportacao& dono,
                    ArquivoLido& lido, int largura = 0);

// The data-line width of a PAD file's layout from its name ("ORGAO.TXT", "BAL_REC",
// "BVMOVANT_2024.TXT"): the widest the module reads. 0 for a name of no known layout.
int larguraDoLeiaute(const QString& nomeArquivo);

// Text taken from a file, safe to show: every control character (escape sequences of a
// binary file included) becomes "\xHH".
QString imprimivel(QStringView texto);

// Progress of going through the lines of one file (reading them, storing their rows),
// told through the interaction port (wait window, status line, part bar) now and then;
// raises CanceladoPeloUsuario when the person asked to stop.
class ProgressoLinhas {
 public:
  ProgressoLinhas(const QString& texto, qsizetype total);
  void avancar();

 private:
  QString texto_;
  qsizetype total_;
  qsizetype feitas_ = 0;
};

// One import at a time in this program (its end closes the wait window). An import lets pending events run
// (so that its Cancel is felt); one started from them would share the running one's transaction and report a
// success that the first one's rollback then undoes.
class ImportacaoUnica {
 public:
  ImportacaoUnica();
  ~ImportacaoUnica();
  ImportacaoUnica(const ImportacaoUnica&) = delete;
  ImportacaoUnica& operator=(const ImportacaoUnica&) = delete;
  // False when another import was already running: this one must not start.
  bool obtida() const { return obtida_; }
  static QString mensagem();

 private:
  bool obtida_;
};

// Whether a database error means that another transaction was changing the same rows
// (a lock or update conflict, or a key it stored first): another import of the same
// owner running at the same time.
bool conflitoConcorrente(const QString& textoErro);
// The message of an import that lost to another one of the same owner.
QString mensagemImportacaoConcorrente(const QString& oQue, const DonoImportacao& dono,
                                      const QString& textoErro);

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
