// mavik-demo --pasta DIR [--semente N] [--escala N] [--ano YYYY]
// Creates the demo municipality under DIR and prints the path of its KLOV.INI.
#include "GeradorDemo.h"

#include "app/configuracao/LinhaComando.h"
#include "app/erros/Erros.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Exit codes: 0 when the demo was created, 2 when the command line is refused, 3 when the
// generation raises an ErroMavik. Standard output gets just the KLOV.INI path and the errors here
// go to stderr, so a script can capture the path directly.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Cria o município de demonstração do MAVIK."));
  p.addHelpOption();
  p.addOption({QStringLiteral("pasta"), QStringLiteral("Pasta onde o demonstrativo é criado."),
               QStringLiteral("DIR")});
  p.addOption({QStringLiteral("semente"), QStringLiteral("Semente dos dados (padrão 1)."),
               QStringLiteral("N"), QStringLiteral("1")});
  p.addOption({QStringLiteral("escala"), QStringLiteral("Multiplicador do volume de movimento (padrão 1)."),
               QStringLiteral("N"), QStringLiteral("1")});
  p.addOption({QStringLiteral("ano"), QStringLiteral("Exercício (padrão 2025)."), QStringLiteral("YYYY"),
               QStringLiteral("2025")});
  if (!mavik::processarLinhaComando(p, app)) return 2;

  // Both limits are inclusive. The value is parsed as long long so that an oversized number is
  // still compared correctly before being narrowed: 4294967296 for the seed is refused here
  // instead of wrapping to 0 in a quint32. Empty or non-numeric text fails through ok.
  auto inteiro = [&](const QString& nome, long long minimo, long long maximo, long long& saida) {
    bool ok = false;
    saida = p.value(nome).toLongLong(&ok);
    if (!ok || saida < minimo || saida > maximo) {
      std::fprintf(stderr, "Valor inválido para --%s: %s\n", qPrintable(nome), qPrintable(p.value(nome)));
      return false;
    }
    return true;
  };
  if (!p.isSet(QStringLiteral("pasta"))) {
    std::fprintf(stderr, "Informe --pasta DIR.\n");
    return 2;
  }
  long long semente, escala, ano;
  // The || chain stops at the first bad option, so one message is printed per run. These ranges
  // are what make the static_casts below lossless.
  if (!inteiro(QStringLiteral("semente"), 0, 4294967295LL, semente) ||
      !inteiro(QStringLiteral("escala"), 1, 100000, escala) ||
      !inteiro(QStringLiteral("ano"), 2000, 2099, ano))
    return 2;

  mavik::demo::OpcoesDemo opcoes;
  opcoes.pasta = p.value(QStringLiteral("pasta"));
  opcoes.semente = static_cast<quint32>(semente);
  opcoes.escala = static_cast<int>(escala);
  opcoes.ano = static_cast<int>(ano);
  try {
    const auto r = mavik::demo::gerarDemo(opcoes, mavik::Credenciais::doAmbiente());
    std::printf("%s\n", qPrintable(r.klovIni));
    return 0;
  } catch (const mavik::ErroMavik& e) {
    std::fprintf(stderr, "Erro ao criar o demonstrativo: %s\n", qPrintable(e.mensagem()));
    return 3;
  }
}
