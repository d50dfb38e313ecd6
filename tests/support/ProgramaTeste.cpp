/*
 * Runs a program as a child process, follows its stderr line by line and can signal it when a
 * test's condition holds. That condition may look at the lines so far or, through
 * processoComArquivoAberto, at the files the process has open. The rest prepares what such
 * programs run on: a generated demo, and a rewrite of its KLOV.INI and file permissions for use
 * through a database server.
 */
#include "support/ProgramaTeste.h"

#include "app/configuracao/Credenciais.h"
#include "app/erros/Erros.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/types.h>
#include <csignal>
#endif

namespace mavik::teste {

QString caminhoPrograma(const QString& nome) {
  return QDir(QStringLiteral(MAVIK_PROGRAMAS_DIR)).filePath(nome);
}

QStringList ExecucaoPrograma::linhasErros() const {
  QStringList linhas = erros.split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // Text ending in a newline splits into a last empty piece, which is not a line.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

ExecucaoPrograma executarPrograma(const QString& programa, const QStringList& argumentos,
                                  const QString& pasta, int sinal, const MomentoDoSinal& momento,
                                  const QProcessEnvironment& ambiente, int limiteMs) {
  ExecucaoPrograma r;
  QProcess p;
  p.setProgram(programa);
  p.setArguments(argumentos);
  p.setWorkingDirectory(pasta);
  p.setProcessEnvironment(ambiente);
  p.setReadChannel(QProcess::StandardError);
  p.start();
  // A program that does not start leaves the Qt error text in erros and the other fields at their
  // defaults.
  if (!p.waitForStarted(60000)) {
    r.erros = p.errorString();
    return r;
  }
  r.iniciou = true;

  QByteArray lidos;
  QStringList linhas;
  qsizetype inicioLinha = 0;
  QDeadlineTimer limite(limiteMs);
  // Sends the signal at most once. An empty momento never sends one, and a process already ended
  // is not asked about.
  const auto talvezSinalizar = [&] {
    if (r.sinalEnviado || !momento || p.state() == QProcess::NotRunning || !momento(linhas, p.processId()))
      return;
#ifndef _WIN32
    ::kill(static_cast<pid_t>(p.processId()), sinal);
    r.sinalEnviado = true;
#else
    (void)sinal;
#endif
    // The program gets the full time again to react to the signal.
    limite = QDeadlineTimer(limiteMs);
  };
  while (p.state() != QProcess::NotRunning && !limite.hasExpired()) {
    // The short wait lets momento be asked even while the program writes nothing, as when it
    // watches for an open file.
    if (!p.waitForReadyRead(20)) {
      talvezSinalizar();
      continue;
    }
    lidos += p.readAllStandardError();
    p.readAllStandardOutput();  // nothing expected there; keeps the buffer small
    // A read may end in mid-line, so inicioLinha marks where the first incomplete line begins:
    // after "ab\ncd", "ab" is handed over and "cd" waits from index 3.
    for (qsizetype fim = lidos.indexOf('\n', inicioLinha); fim >= 0; fim = lidos.indexOf('\n', inicioLinha)) {
      QString linha = QString::fromLocal8Bit(lidos.mid(inicioLinha, fim - inicioLinha));
      if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
      linhas << linha;
      inicioLinha = fim + 1;
      talvezSinalizar();
    }
  }
  if (p.state() != QProcess::NotRunning) p.waitForFinished(static_cast<int>(limite.remainingTime()));
  // Still running here means the limit ran out: the process is killed, terminou stays false and
  // codigo stays -1.
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(60000);
  } else {
    r.terminou = true;
    r.saidaNormal = p.exitStatus() == QProcess::NormalExit;
    r.codigo = p.exitCode();
  }
  // Picks up what arrived after the last read, including a final line without a newline.
  lidos += p.readAllStandardError();
  r.erros = QString::fromLocal8Bit(lidos);
  return r;
}

bool processoComArquivoAberto(qint64 pid, const QString& nomeArquivo) {
  // Each entry here is a link to an open file. Only the file name is compared, so the same name in
  // another folder matches too; a process already gone has no entries and gives false.
  const QDir descritores(QStringLiteral("/proc/%1/fd").arg(pid));
  for (const QFileInfo& fd :
       descritores.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    if (QFileInfo(fd.symLinkTarget()).fileName() == nomeArquivo) return true;
  return false;
}

DemoParaPrograma::DemoParaPrograma(int escala) {
  if (!dir_.isValid()) throw ErroMavik(QStringLiteral("Pasta temporária indisponível."));
  demo::OpcoesDemo opcoes;
  opcoes.pasta = dir_.filePath(QStringLiteral("demo"));
  opcoes.escala = escala;
  demo_ = demo::gerarDemo(opcoes, Credenciais::doAmbiente());
}

void apontarDemoParaServidor(const QString& klovIni, const QString& servidor) {
  QFile ini(klovIni);
  if (!ini.open(QIODevice::ReadOnly)) throw ErroMavik(QStringLiteral("KLOV.INI ilegível: ") + klovIni);
  QByteArray texto = ini.readAll();
  ini.close();
  // The leading newline ties the match to a whole line, so a key that merely ends in Servidor,
  // such as SO_Servidor, is left alone.
  const QByteArray vazio = "\nServidor=\r\n";
  if (!texto.contains(vazio))
    throw ErroMavik(QStringLiteral("KLOV.INI sem a linha Servidor vazia: ") + klovIni);
  texto.replace(vazio, "\nServidor=" + servidor.toUtf8() + "\r\n");
  if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(texto) != texto.size())
    throw ErroMavik(QStringLiteral("KLOV.INI não gravado: ") + klovIni);
  ini.close();

  // The server may run as a user of its own: the demo's folders and databases open to it.
  const QFileDevice::Permissions arquivos = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
  // A folder needs the execute bit to be entered; plain files go without it.
  const QFileDevice::Permissions pastas =
      arquivos | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  const QDir raiz = QFileInfo(klovIni).absoluteDir();
  // The folders above it, up to the temporary folder (a private one among them), let it pass.
  for (QDir d = raiz; d.absolutePath() != QDir(QDir::tempPath()).absolutePath() && !d.isRoot();) {
    // Execute bits are added to the bits already there, so these folders can be passed through
    // without becoming listable.
    QFile::setPermissions(d.absolutePath(), QFile::permissions(d.absolutePath()) | QFileDevice::ExeGroup |
                                                QFileDevice::ExeOther);
    if (!d.cdUp()) break;
  }
  QDirIterator it(raiz.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    QFile::setPermissions(f.absoluteFilePath(), f.isDir() ? pastas : arquivos);
  }
  // The iterator visits what is inside the root but not the root itself.
  QFile::setPermissions(raiz.absolutePath(), pastas);
}

}  // namespace mavik::teste
