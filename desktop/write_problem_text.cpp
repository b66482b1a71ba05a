/*
 * Puts a failed write into Italian in two layers: italianSystemError turns an errno into a phrase,
 * and italianWriteProblem picks the sentence for the refusal, adding that phrase after a colon
 * where the system's error explains it. Both work from their argument alone and return a new
 * string, so neither needs a call made before it.
 */
#include "desktop/write_problem_text.h"

#include <cerrno>

namespace vornal::desktop {

std::string italianSystemError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permesso negato";
    case EROFS:
      return "il file system è di sola lettura";
    case ENOSPC:
      return "il disco è pieno";
    case EDQUOT:
      return "la quota del disco è esaurita";
    case EFBIG:
      return "il file sarebbe troppo grande";
    case EIO:
      return "errore di lettura o scrittura del disco";
    case ENAMETOOLONG:
      return "il nome è troppo lungo";
    case ELOOP:
      return "troppi collegamenti simbolici nel percorso";
    case ENOTDIR:
      return "una parte del percorso non è una cartella";
    case ENOENT:
      return "una parte del percorso non c'è";
    case EBUSY:
      return "il file è in uso";
    case EXDEV:
      return "il file non si sposta da un file system all'altro";
    case EMFILE:
    case ENFILE:
      return "troppi file aperti";
    case ENOMEM:
      return "memoria insufficiente";
    default:
      // Any other number still gives a phrase, 0 included: it becomes "errore di sistema numero
      // 0".
      return "errore di sistema numero " + std::to_string(error);
  }
}

std::string italianWriteProblem(const files::WriteProblem& problem) {
  using files::WriteRefusal;
  // Worked out before the switch, though just the refusals that end in a colon use it. For one
  // without a system error, problem.error is 0 and the numbered phrase is dropped.
  const std::string why = italianSystemError(problem.error);
  switch (problem.refusal) {
    case WriteRefusal::none:
      return {};
    case WriteRefusal::namesFolder:
      return "il percorso nomina una cartella, non un file";
    case WriteRefusal::folderMissing:
      return "la sua cartella non c'è";
    case WriteRefusal::folderUnusable:
      return "la sua cartella non si può usare: " + why;
    case WriteRefusal::folderUnopenable:
      return "la sua cartella non si apre: " + why;
    case WriteRefusal::symbolicLink:
      return "è un collegamento simbolico, che non si segue";
    case WriteRefusal::folder:
      return "è una cartella";
    case WriteRefusal::fifo:
      return "è una FIFO";
    case WriteRefusal::characterDevice:
      return "è un dispositivo a caratteri";
    case WriteRefusal::blockDevice:
      return "è un dispositivo a blocchi";
    case WriteRefusal::socket:
      return "è un socket";
    case WriteRefusal::notRegular:
      return "non è un file regolare";
    case WriteRefusal::unexaminable:
      return "non si può esaminare: " + why;
    case WriteRefusal::noFileInFolder:
      return "nella sua cartella non si può creare un file: " + why;
    case WriteRefusal::writeFailed:
      return "la scrittura non è riuscita: " + why;
  }
  // The switch has no default, so a compiler that checks enum switches can report a refusal added
  // without a phrase. Only a value outside the enumerators gets here.
  return {};
}

}  // namespace vornal::desktop
