// libFuzzer entry point for the previous-year importer's reading: the input is a
// transmitted file (header, data lines, trailer). It is read as the importer reads it,
// the owner taken from its own header so that the lines get read; then every data line
// gives its fields as the importer's layouts ask for them: texts, amounts of 11, 12, 13
// and 17 digits with or without a sign, months and years. A line that cannot be read
// raises ErroLinha, which is the expected answer.
#include "pad/ImportacaoAuxiliar.h"
#include "pad/LeituraArquivoAnterior.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const QTemporaryDir& pasta() {
  static const QTemporaryDir d;
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace mavik;
  using namespace mavik::leitura;
  {
    QFile f(QDir(pasta().path()).filePath(QStringLiteral("BVER_ANT.TXT")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
  }
  const QByteArray cabecalho = QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)).left(22);
  DonoImportacao dono;
  dono.cnpj = QString::fromLatin1(cabecalho.left(14));
  dono.exercicio = cabecalho.mid(18, 4).toInt() + 1;
  ArquivoLido lido;
  if (!lerArquivo(pasta().path(), {QStringLiteral("bver_ant.txt")}, dono, lido).isEmpty()) return 0;
  for (const LinhaArquivo& l : lido.dados) {
    const auto campo = [&](auto&& ler) {
      try {
        ler();
      } catch (const ErroLinha&) {
      }
    };
    campo([&] { (void)exigir(lido.nome, l, 1, 20); });
    campo([&] { (void)exigir(lido.nome, l, 103, 148); });
    for (int i = 0; i < 6; ++i) campo([&] { (void)exigirValor(lido.nome, l, 25 + 13 * i); });
    for (int largura : {11, 12, 17}) campo([&] { (void)exigirValor(lido.nome, l, 41, largura); });
    campo([&] { (void)exigirInteiro(lido.nome, l, 36, 2, 1, 12); });
    campo([&] { (void)exigirInteiro(lido.nome, l, 38, 4, 0, 9999); });
    campo([&] { (void)exigirInteiro(lido.nome, l, 60, 2, 1, 12); });
    const QString& t = l.texto;
    for (int inicio = 0; inicio + 13 <= t.size() && inicio < 300; inicio += 13)
      for (int largura : {11, 12, 13, 17}) (void)valorDoCampo(QStringView(t).mid(inicio, largura));
  }
  return 0;
}
