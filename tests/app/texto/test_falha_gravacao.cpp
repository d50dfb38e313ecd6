// Every writer of the module on a disk that refuses the data: the previous file stays
// byte for byte, no temporary file is left and the error says why, in Portuguese.
#include "app/configuracao/ArquivoIni.h"
#include "app/texto/ArquivoTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/LogErrosXML.h"
#include "support/ImpressaoQString.h"
#include "support/SistemaArquivosPequeno.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#endif

using namespace mavik;
using namespace Qt::StringLiterals;
using mavik::teste::SistemaArquivosPequeno;

namespace {

QByteArray ler(const QString& nome) {
  QFile f(nome);
  if (!f.open(QIODevice::ReadOnly)) return "<ausente>";
  return f.readAll();
}

void escrever(const QString& nome, const QByteArray& bytes) {
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QString falha(const QString& nome, const QString& motivo) {
  return u"Não foi possível gravar o arquivo "_s + QDir::toNativeSeparators(nome) + u": "_s + motivo;
}

// The module's writers, each writing its own kind of file of 12 KiB or so: less than
// the write buffer of a file (16 KiB), so that the disk sees most of it only when the
// file is put in place, except the single long line, which goes out at once.
struct Escritor {
  const char* nome;
  std::function<void(const QString&)> gravar;
};

const std::vector<Escritor>& escritores() {
  static const std::vector<Escritor> todos = {
      {"linhas de texto",
       [](const QString& nome) {
         ArquivoTexto a(nome);
         for (int i = 0; i < 200; ++i) a.gravarLinha(QString(60, u'x'));
         a.confirmar();
       }},
      {"uma linha longa",
       [](const QString& nome) {
         ArquivoTexto a(nome);
         a.gravarLinha(QString(40000, u'y'));
         a.confirmar();
       }},
      {"arquivo PAD", [](const QString& nome) { GravaArquivo(nome, QStringList(200, QString(60, u'z'))); }},
      {"log de erros XML",
       [](const QString& nome) {
         LogErrosPAD log;
         for (int i = 0; i < 100; ++i)
           log.RegistraErro(QString::number(i), u"CREDOR"_s, u"Credor "_s + QString::number(i),
                            u"CPF inválido"_s, u"Corrija o CPF do credor"_s);
         gravarLogErros(nome, log);
       }},
      {"arquivo INI",
       [](const QString& nome) {
         ArquivoIni ini;
         for (int i = 0; i < 600; ++i)
           ini.escrever(u"KLOV"_s, u"Chave"_s + QString::number(i), u"valor "_s + QString::number(i));
         ini.salvarComo(nome);
       }},
  };
  return todos;
}

// The text of the ErroArquivo the writer raised; nothing when it succeeded.
std::optional<QString> gravar(const Escritor& e, const QString& nome) {
  try {
    e.gravar(nome);
    return std::nullopt;
  } catch (const ErroArquivo& erro) {
    return erro.mensagem();
  }
}

const QByteArray kAnterior =
    "ANTIGO\r\nconte\xFA"
    "do de antes";

#ifdef Q_OS_UNIX
// While it lives, no file of this process may grow past `bytes`: the kernel refuses the
// write past it (EFBIG) as it refuses one on a full disk, with a short write first.
class LimiteDeTamanho {
 public:
  explicit LimiteDeTamanho(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &anterior_);
    sinal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit novo = anterior_;
    novo.rlim_cur = bytes;
    ativo_ = setrlimit(RLIMIT_FSIZE, &novo) == 0;
  }
  ~LimiteDeTamanho() {
    setrlimit(RLIMIT_FSIZE, &anterior_);
    std::signal(SIGXFSZ, sinal_);
  }
  bool ativo() const { return ativo_; }

 private:
  rlimit anterior_{};
  void (*sinal_)(int) = SIG_DFL;
  bool ativo_ = false;
};
#endif

}  // namespace

// Each writer past the size the system allows: it fails at the last flush (the file
// stays in the write buffer until then) or at the long line.
TEST(FalhaGravacao, GravacaoRecusadaPreservaOArquivoAnterior) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "o limite de tamanho de arquivo do processo só existe em sistemas POSIX";
#else
  constexpr rlim_t kLimite = 4096;
  for (const Escritor& e : escritores()) {
    SCOPED_TRACE(e.nome);
    QTemporaryDir controle;
    const QString inteiro = controle.filePath(u"ALVO.TXT"_s);
    ASSERT_EQ(gravar(e, inteiro), std::nullopt);  // with no limit it writes well past it
    ASSERT_GT(QFileInfo(inteiro).size(), static_cast<qint64>(kLimite) * 2);

    QTemporaryDir tmp;
    const QString nome = tmp.filePath(u"ALVO.TXT"_s);
    escrever(nome, kAnterior);
    std::optional<QString> erro;
    {
      LimiteDeTamanho limite(kLimite);
      ASSERT_TRUE(limite.ativo());
      erro = gravar(e, nome);
    }
    EXPECT_EQ(erro, falha(nome, u"arquivo maior que o tamanho permitido"_s));
    EXPECT_EQ(ler(nome).toStdString(), kAnterior.toStdString());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"ALVO.TXT"_s});
  }
#endif
}

// Targets the system refuses to open, and QSaveFile's own refusals, in Portuguese.
TEST(FalhaGravacao, DestinoRecusadoNaAbertura) {
  QTemporaryDir tmp;
  QDir().mkpath(tmp.filePath(u"PASTA.TXT"_s));
  const struct {
    QString nome;
    QString motivo;
  } casos[] = {
      {tmp.filePath(u"nao/existe/X.TXT"_s), u"pasta ou arquivo inexistente"_s},
      {tmp.filePath(u"PASTA.TXT"_s), u"o destino é uma pasta"_s},
  };
  for (const auto& c : casos) {
    for (const Escritor& e : escritores()) {
      SCOPED_TRACE(c.nome.toStdString() + " / " + e.nome);
      EXPECT_EQ(gravar(e, c.nome), falha(c.nome, c.motivo));
    }
  }
  EXPECT_TRUE(QFileInfo(tmp.filePath(u"PASTA.TXT"_s)).isDir());
}

// A real full disk: nothing free, or two pages free, less than any writer needs.
TEST(FalhaGravacao, DiscoCheio) {
  for (const qint64 livres : {qint64(0), qint64(8192)}) {
    for (const Escritor& e : escritores()) {
      SCOPED_TRACE(std::string(e.nome) + ", livres " + std::to_string(livres));
      SistemaArquivosPequeno disco(128);
      if (!disco.disponivel()) GTEST_SKIP() << disco.motivo().toStdString();
      const QString pasta = disco.pasta() + u"/saida"_s;
      ASSERT_TRUE(QDir().mkpath(pasta));
      const QString nome = pasta + u"/ALVO.TXT"_s;
      escrever(nome, kAnterior);
      ASSERT_TRUE(disco.encher(livres));
      EXPECT_EQ(gravar(e, nome), falha(nome, u"sem espaço em disco"_s));
      EXPECT_EQ(ler(nome).toStdString(), kAnterior.toStdString());
      EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{u"ALVO.TXT"_s});
    }
  }
}

// A read-only file system: an existing file (refused by QSaveFile itself) and a new one.
TEST(FalhaGravacao, SistemaDeArquivosSomenteLeitura) {
  SistemaArquivosPequeno disco(128);
  if (!disco.disponivel()) GTEST_SKIP() << disco.motivo().toStdString();
  const QString existente = disco.pasta() + u"/ALVO.TXT"_s;
  const QString novo = disco.pasta() + u"/NOVO.TXT"_s;
  escrever(existente, kAnterior);
  ASSERT_TRUE(disco.somenteLeitura());
  for (const Escritor& e : escritores()) {
    SCOPED_TRACE(e.nome);
    EXPECT_EQ(gravar(e, existente), falha(existente,
                                          u"o arquivo existente não permite gravação "
                                          u"(sistema de arquivos somente para leitura)"_s));
    EXPECT_EQ(gravar(e, novo), falha(novo, u"sistema de arquivos somente para leitura"_s));
    EXPECT_EQ(ler(existente).toStdString(), kAnterior.toStdString());
  }
}

// Without administrator rights the permission bits hold: a read-only file, and a new
// file in a read-only folder.
TEST(FalhaGravacao, SemPermissao) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "permissões POSIX";
#else
  if (geteuid() == 0) GTEST_SKIP() << "o administrador ignora as permissões";
  QTemporaryDir tmp;
  const QString existente = tmp.filePath(u"ALVO.TXT"_s);
  escrever(existente, kAnterior);
  QFile::setPermissions(existente, QFileDevice::ReadOwner);
  const QString pasta = tmp.filePath(u"fechada"_s);
  QDir().mkpath(pasta);
  const QString novo = pasta + u"/NOVO.TXT"_s;
  QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  for (const Escritor& e : escritores()) {
    SCOPED_TRACE(e.nome);
    EXPECT_EQ(gravar(e, existente),
              falha(existente, u"o arquivo existente não permite gravação (permissão negada)"_s));
    EXPECT_EQ(gravar(e, novo), falha(novo, u"permissão negada"_s));
    EXPECT_EQ(ler(existente).toStdString(), kAnterior.toStdString());
  }
  QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}
