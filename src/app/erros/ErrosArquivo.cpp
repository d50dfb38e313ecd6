/*
 * Turns the error codes left by a failed file operation into a short Portuguese reason. The caller
 * clears the codes with limparErroSistema, runs the operation, takes a snapshot with
 * erroSistemaAtual and hands it to motivoErroArquivo with the device's error. That function tries
 * the tables from the most specific source to the least: Win32, errno, then the QFileDevice kind.
 */
#include "app/erros/ErrosArquivo.h"

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace mavik {
namespace {

// Empty for a code outside the table; motivoErroArquivo tests for that and gives the number
// instead.
QString motivoErrno(int codigo) {
  switch (codigo) {
    case ENOSPC:
      return QStringLiteral("sem espaço em disco");
#ifdef EDQUOT
    // Not every C library defines EDQUOT, so the case is guarded.
    case EDQUOT:
      return QStringLiteral("cota de disco excedida");
#endif
    case EACCES:
      return QStringLiteral("permissão negada");
    case EPERM:
      return QStringLiteral("operação não permitida");
    case EROFS:
      return QStringLiteral("sistema de arquivos somente para leitura");
    case EFBIG:
      return QStringLiteral("arquivo maior que o tamanho permitido");
    case EIO:
      return QStringLiteral("erro de leitura ou gravação no dispositivo");
    case ENOENT:
      return QStringLiteral("pasta ou arquivo inexistente");
    case ENOTDIR:
      return QStringLiteral("parte do caminho não é uma pasta");
    case EISDIR:
      return QStringLiteral("o destino é uma pasta");
    case ENAMETOOLONG:
      return QStringLiteral("nome de arquivo longo demais");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("arquivos abertos demais");
    case EBUSY:
      return QStringLiteral("arquivo em uso");
    default:
      return {};
  }
}

#ifdef Q_OS_WIN
QString motivoWindows(unsigned long codigo) {
  switch (codigo) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return QStringLiteral("sem espaço em disco");
    case ERROR_DISK_QUOTA_EXCEEDED:
      return QStringLiteral("cota de disco excedida");
    case ERROR_ACCESS_DENIED:
      return QStringLiteral("permissão negada");
    case ERROR_WRITE_PROTECT:
      return QStringLiteral("disco protegido contra gravação");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return QStringLiteral("arquivo em uso por outro programa");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return QStringLiteral("pasta ou arquivo inexistente");
    case ERROR_FILENAME_EXCED_RANGE:
      return QStringLiteral("nome de arquivo longo demais");
    default:
      return {};
  }
}
#endif

// The last resort, so unlike the two tables above it has a text for any value, through the default
// case.
QString motivoDispositivo(QFileDevice::FileError erro) {
  switch (erro) {
    case QFileDevice::ResourceError:
      return QStringLiteral("sem espaço em disco ou outro recurso do sistema esgotado");
    case QFileDevice::PermissionsError:
      return QStringLiteral("permissão negada");
    case QFileDevice::OpenError:
      return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::RenameError:
      return QStringLiteral("o arquivo temporário não pôde substituir o arquivo");
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError:
      return QStringLiteral("erro desconhecido");
    default:
      return QStringLiteral("falha de gravação");
  }
}

}  // namespace

// Zero is what motivoErroArquivo takes as "no code". Successful calls do not in general reset
// errno, hence the explicit clearing.
void limparErroSistema() {
  errno = 0;
#ifdef Q_OS_WIN
  SetLastError(0);
#endif
}

ErroSistema erroSistemaAtual() {
  ErroSistema e;
  e.codigo = errno;
#ifdef Q_OS_WIN
  e.codigoWindows = GetLastError();
#endif
  return e;
}

QString motivoErroArquivo(const ErroSistema& sistema, QFileDevice::FileError erro) {
#ifdef Q_OS_WIN
  // The file engine there speaks Win32; errno is only the C library's.
  if (const QString m = motivoWindows(sistema.codigoWindows); !m.isEmpty()) return m;
#endif
  // Any errno ends the search here, even one outside the table: EINVAL, 22 on Linux, gives "erro
  // do sistema 22".
  if (sistema.codigo != 0) {
    const QString m = motivoErrno(sistema.codigo);
    return m.isEmpty() ? QStringLiteral("erro do sistema %1").arg(sistema.codigo) : m;
  }
#ifdef Q_OS_WIN
  // A Win32 code outside the table, with no errno, only adds its number to the device's reason:
  // 1117 with WriteError gives "falha de gravação (erro do sistema 1117)".
  if (sistema.codigoWindows != 0)
    return motivoDispositivo(erro) + QStringLiteral(" (erro do sistema %1)").arg(sistema.codigoWindows);
#endif
  return motivoDispositivo(erro);
}

}  // namespace mavik
