#pragma once
// The documents attached to commissions and events, written beside the files. Their
// names come from stored texts (act numbers, contract codes, extensions), so after the
// file's own naming rule every character a file name cannot hold is replaced, the name
// is cut keeping its extension, and the path is checked to stay inside the output
// folder: a stored text can never write elsewhere or end the run.

#include <QByteArray>
#include <QSet>
#include <QString>

namespace mavik {

inline constexpr int kTamanhoNomeAnexo = 200;

// The safe form of a name built by a file's rule: "\", "/", ":", "*", "?", '"', "<", ">",
// "|" and control characters become "_", ".." becomes "_", the base may not end with a
// dot or a space, an empty extension leaves no final dot, at most `tamanho` characters
// with the extension kept. Names that need none of this are unchanged.
QString nomeAnexoSeguro(const QString& nome, int tamanho = kTamanhoNomeAnexo);

// NOME_ARQUIVO_DOCUMENTO of a commission: "Comissao_" + code + "_" + act, "/" replaced
// by "-" and "." removed, then "." + extension; then made safe.
QString nomeAnexoComissao(const QString& codcomiss, const QString& portaria, const QString& extensao);

// The names one file's documents take in a run. The naming rules of the event documents
// give two documents of one event the same name: written as they come, the second would
// replace the first and the court would receive one file for two lines. A name already
// taken gets "_2" before its extension, the next "_3", and so on; the first keeps its
// rule's name. Names compare without case, as Windows' file names do.
class NomesAnexos {
 public:
  // `nome` (already safe) or, when taken, its next free numbered form. Reserves it.
  QString reservar(const QString& nome);

 private:
  QSet<QString> usados_;
};

// Writes `conteudo` as `nome` inside `pasta` (replacing a file of that name). Raises
// ErroArquivo when the name would leave the folder or the file cannot be written.
void gravarAnexo(const QString& pasta, const QString& nome, const QByteArray& conteudo);

}  // namespace mavik
