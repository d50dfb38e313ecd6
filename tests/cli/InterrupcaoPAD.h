#pragma once
// Ctrl+C during "mavik-cli pad", as a person presses it: the program runs in a process
// of its own over the demo municipality and gets SIGINT as soon as it announces its
// first file. Whatever the Firebird client library does with the signal, the run must
// stop the way Cancel stops it: the file being written is completed, no other file is
// started, "Operação Cancelada pelo Usuário!" is said and the status is 3 (never a
// crash, never the library's own "connection shutdown").

#include "support/ArquivoPADLido.h"
#include "support/ImpressaoQString.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>

#include <csignal>
#include <ostream>

namespace mavik::teste {

// The files the interrupted runs ask for, in their order (the whole list would include the
// journal, which the demo's ledger, never numbered, does not let through).
inline const QStringList kArquivosDezembro = {QStringLiteral("EMPENHO"), QStringLiteral("LIQUIDAC"),
                                              QStringLiteral("PAGAMENT")};

inline const QString kPrefixoGerando = QStringLiteral("Gerando arquivo: ");

// The files a run announced ("Gerando arquivo: EMPENHO.TXT..." gives EMPENHO).
inline QStringList arquivosAnunciados(const QStringList& linhas) {
  QStringList nomes;
  for (const QString& l : linhas)
    if (l.startsWith(kPrefixoGerando)) nomes << l.mid(kPrefixoGerando.size()).section(QLatin1Char('.'), 0, 0);
  return nomes;
}

// The demo for these runs: the scale gives the first file enough rows to be still
// running when the signal arrives.
constexpr int kEscalaInterrupcao = 2;

// Where December's files of the city hall go.
inline QString pastaDezembro(const DemoParaPrograma& municipio) {
  return municipio.demo().pastaSaidaPad + QStringLiteral("/2025_MES_12/UG_1");
}

// `vezes` runs, each interrupted at its first file, each checked on its own.
inline void interromperGeracoes(const DemoParaPrograma& municipio, int vezes) {
  const QString programa = caminhoPrograma(QStringLiteral("mavik-cli"));
  ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();
  const QStringList argumentos = {
      QStringLiteral("--config"), municipio.demo().klovIni,     QStringLiteral("pad"),
      QStringLiteral("--mes"),    QStringLiteral("12"),         QStringLiteral("--entidade"),
      QStringLiteral("1"),        QStringLiteral("--arquivos"), kArquivosDezembro.join(QLatin1Char(','))};
  const auto primeiroArquivo = [](const QStringList& linhas, qint64) {
    return !arquivosAnunciados(linhas).isEmpty();
  };
  for (int vez = 1; vez <= vezes; ++vez) {
    SCOPED_TRACE(testing::Message() << "execução " << vez);
    QDir(pastaDezembro(municipio)).removeRecursively();

    const ExecucaoPrograma r =
        executarPrograma(programa, argumentos, municipio.pasta(), SIGINT, primeiroArquivo);
    ASSERT_TRUE(r.iniciou) << r.erros.toStdString();
    ASSERT_TRUE(r.sinalEnviado) << r.erros.toStdString();
    ASSERT_TRUE(r.terminou) << "o programa não terminou depois do Ctrl+C\n" << r.erros.toStdString();
    EXPECT_TRUE(r.saidaNormal) << "o programa caiu\n" << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
    const QStringList linhas = r.linhasErros();
    // The message names the folder and the files this run wrote (the folder was empty).
    QStringList gravados;
    for (const QString& nome : arquivosAnunciados(linhas)) gravados << nome + QStringLiteral(".TXT");
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("Informação: Operação Cancelada pelo Usuário! Arquivos gravados "
                                       "nesta geração em ") +
                        QDir::toNativeSeparators(pastaDezembro(municipio)) + QStringLiteral(": ") +
                        gravados.join(QStringLiteral(", "))))
        << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(QStringLiteral("shutdown"), Qt::CaseInsensitive)) << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(QStringLiteral("Arquivos Gerados"))) << r.erros.toStdString();

    // Stopped after the first file: it is whole, and nothing else was started or left.
    const QStringList anunciados = arquivosAnunciados(linhas);
    EXPECT_EQ(anunciados, QStringList{kArquivosDezembro.first()}) << r.erros.toStdString();
    QStringList presentes = QDir(pastaDezembro(municipio)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList esperados;
    for (const QString& nome : anunciados) esperados << nome + QStringLiteral(".TXT");
    esperados.sort();
    EXPECT_EQ(presentes, esperados);
    for (const QString& nome : esperados) {
      const ArquivoPADLido a = ArquivoPADLido::ler(pastaDezembro(municipio) + QLatin1Char('/') + nome);
      SCOPED_TRACE(nome.toStdString());
      ASSERT_TRUE(a.existe);
      EXPECT_TRUE(a.problemas.isEmpty()) << a.problemas.join(QStringLiteral("; ")).toStdString();
      EXPECT_FALSE(a.dados.isEmpty());
      EXPECT_EQ(a.finalizador, QStringLiteral("FINALIZADOR%1").arg(a.dados.size(), 10, 10, QLatin1Char('0')));
    }
  }
}

}  // namespace mavik::teste
