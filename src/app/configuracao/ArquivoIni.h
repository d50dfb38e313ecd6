#pragma once
// A Windows-style INI file read and written as plain text. Values are kept literal:
// a backslash is part of the value (Windows paths), never an escape. Sections and keys
// are matched without regard to case, as Windows does; comments, blank lines and the
// order of the file are kept when it is written back.

#include <QString>
#include <QStringList>
#include <vector>

namespace mavik {

class ArquivoIni {
 public:
  ArquivoIni() = default;
  // Reads `caminho` when it exists; a missing file is an empty INI.
  explicit ArquivoIni(const QString& caminho);

  const QString& caminho() const { return caminho_; }
  bool existia() const { return existia_; }

  bool contem(const QString& secao, const QString& chave) const;
  // The value trimmed (and without surrounding double quotes), or `padrao` when absent.
  QString ler(const QString& secao, const QString& chave, const QString& padrao = {}) const;
  void escrever(const QString& secao, const QString& chave, const QString& valor);

  QStringList secoes() const;
  QStringList chaves(const QString& secao) const;

  // Writes the file (CR LF line ends) atomically. Raises ErroMavik on failure (ErroArquivo
  // with the system's reason when the disk refuses it).
  void salvar() const;
  void salvarComo(const QString& caminho);

  // Parses INI text (used by the constructor and by tests).
  void carregarTexto(const QString& texto);
  QString texto() const;

 private:
  struct Linha {
    QString secao;  // section this line belongs to (its own name for a header)
    QString chave;  // empty for headers, comments and blank lines
    QString valor;
    QString bruto;  // the original text (headers, comments, blank lines)
    bool cabecalho = false;
  };
  int indice(const QString& secao, const QString& chave) const;

  QString caminho_;
  bool existia_ = false;
  // The suite's files are in the Windows ANSI code page; a file that came as UTF-8 text
  // with non-ASCII characters is written back as UTF-8.
  bool utf8_ = false;
  std::vector<Linha> linhas_;
};

}  // namespace mavik
