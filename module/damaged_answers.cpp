/*
 * Opens the run's data file and passes through every outcome except damaged family benefit
 * answers, showing an error unless the file read to the end. For damaged answers it reads the .BAK
 * backup and offers it only when it read to the end and its family check matches; otherwise it
 * explains why the backup cannot take their place. Taking the backup returns kOpenReadToEnd with
 * the backup's answers left in the store. Every other path rereads the damaged file and returns
 * that read's code.
 */
#include "damaged_answers.h"

#include "data_file.h"
#include "family_check.h"
#include "prompts.h"
#include "run_state.h"

namespace {

std::string HelpNote()
{
    return std::string("The help topic \"") + kDamagedAnswersCaption + "\" explains more.";
}

}  // namespace

int OpenRunDataFile(const std::string& name)
{
    // The first read's report; its code decides whether the backup is considered at all.
    const OpenReport damaged = ReadDataFile(name);
    if (damaged.code != kOpenDamagedAnswers) {
        if (damaged.code != kOpenReadToEnd)
            ShowError(OpenFailureText(name, damaged));
        return damaged.code;
    }

    const std::string what = "The family benefit answers in the file " + name + " are damaged: they no longer match " +
                             "the check value written when the file was last saved" +
                             (damaged.savedAt.empty() ? std::string() : ", on " + damaged.savedAt) +
                             ". A disk error or a faulty copy can do this.";

    // The backup is offered only when it opens whole and its own answers match their check value.
    const std::string backupName = ChangeFileExt(name, ".BAK");
    // VerifyFamilyCheck takes no file, so it must run right after this read, while the backup's
    // answers are the ones in the store.
    const OpenReport backup = ReadDataFile(backupName);
    const bool backupWhole =
        backup.code == kOpenReadToEnd && VerifyFamilyCheck().state == FamilyCheckState::Match;
    // Answering No, or any answer but Yes, falls through to the same read-only reopening as when
    // there is no usable backup.
    if (backupWhole) {
        const PromptAnswer answer = CurrentPrompts().Message(
            PromptIcon::Warning, PromptButtons::YesNo, PromptAnswer::No, kDamagedAnswersCaption,
            what + "\n\nThe backup " + backupName + " holds the answers of the save before, and they are whole. " +
                "Do you want to open the backup?\n\nYes opens the backup: its answers replace the damaged ones when " +
                "the file is next saved. No opens the damaged answers read-only, so that you can copy them: nothing " +
                "is saved over the file.\n\n" + HelpNote());
        // Returning without reading again leaves the backup's answers in the store.
        if (answer == PromptAnswer::Yes)
            return kOpenReadToEnd;
    } else {
        // When the backup read to the end, its check is what failed; otherwise OpenFailureReason
        // says why it did not open.
        const std::string why = backup.code == kOpenReadToEnd
                                    ? std::string("It carries no check value, so its answers cannot be vouched for.")
                                    : OpenFailureReason(backup);
        CurrentPrompts().Message(
            PromptIcon::Warning, PromptButtons::Ok, PromptAnswer::Ok, kDamagedAnswersCaption,
            what + "\n\nThe backup " + backupName + " cannot take their place. " + why +
                "\n\nThe damaged answers are opened read-only, so that you can copy them: nothing is saved over the "
                "file.\n\n" + HelpNote());
    }
    // The damaged answers again, for reading only.
    return ReadDataFile(name).code;
}
