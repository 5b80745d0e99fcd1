#include "db/connection.h"
#include "desk/core/deskdocument.h"
#include "desk/core/recordbackup.h"
#include "desk/core/recorddeletion.h"
#include "desk/core/recordrestore.h"
#include "desk/core/storecompaction.h"
#include "tools/demofacility.h"
#include "util/facilitylocation.h"
#include "util/format.h"

#include "support/facility.h"
#include "support/faultydisk.h"
#include "support/testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

using namespace vantora::test;
using vantora::notice::Answer;

namespace {

// Answers the backup dialogs from a script.
class ScriptedPrompts : public CRecordPrompts {
public:
    std::deque<std::optional<std::string>> passwords;
    std::deque<std::string> files;
    std::deque<std::optional<long>> members;
    int asked = 0;

    std::optional<std::string> Password() override { return Next(passwords); }
    std::string SaveFile() override { return Next(files).value_or(""); }
    std::string OpenFile() override { return Next(files).value_or(""); }
    std::optional<long> MemberId(bool) override { return Next(members); }
    std::optional<long> DeleteChoice(RecordKind) override { return Next(members); }

private:
    template <class T> std::optional<T> Next(std::deque<T>& q) {
        ++asked;
        if (q.empty())
            return std::nullopt;
        T v = q.front();
        q.pop_front();
        return v;
    }
    template <class T> std::optional<T> Next(std::deque<std::optional<T>>& q) {
        ++asked;
        if (q.empty())
            return std::nullopt;
        std::optional<T> v = q.front();
        q.pop_front();
        return v;
    }
};

// A demo facility of a few members with a term of every kind of record.
class RecordBackup : public ::testing::Test {
protected:
    RecordBackup() {
        const std::string demo = facility.root().string() + "/demo/";
        vantora::tools::DemoOptions options;
        options.members = 12;
        options.termWeeks = 3;
        const std::string error =
            vantora::tools::createDemoFacility(demo, {"Demo Center", "secret"}, options);
        if (!error.empty())
            throw std::runtime_error(error);
        env = std::make_unique<ScopedEnv>("VANTO_DB", demo.c_str());
        doc = std::make_unique<CVantoraDoc>();
        if (!doc->OnNewDocument())
            throw std::runtime_error("the demo facility does not open");
        db = demo;
    }
    long long Rows(const char* table) const {
        return Count("members.mdb", std::string("SELECT count(*) FROM ") + table);
    }
    long long Count(const std::string& store, const std::string& sql) const {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                   QStringLiteral("backup-test-count"));
        long long n = -1;
        c.setDatabaseName(QString::fromStdString(db + store));
        if (c.open()) {
            QSqlQuery q(c);
            if (q.exec(QString::fromStdString(sql)) && q.next())
                n = q.value(0).toLongLong();
        }
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("backup-test-count"));
        return n;
    }
    std::string Back(const char* name) const { return facility.backFolder() + name; }
    std::vector<std::string>& Texts() {
        texts = facility.notices()->texts();
        return texts;
    }

    FaultyDisk disk; // before any store is opened
    Facility facility;
    std::unique_ptr<ScopedEnv> env;
    std::unique_ptr<CVantoraDoc> doc;
    std::string db;
    std::vector<std::string> texts;
    ScriptedPrompts prompts;
};

TEST_F(RecordBackup, ArchiveThenRestoreGivesBackEveryRecordOfEachKindOnce) {
    struct Kind {
        RecordKind kind;
        const char* table;
        const char* file;
    };
    // Members leave last and come back first.
    const Kind kinds[] = {{RecordKind::Evaluations, "Evaluations", "eval.dat"},
                          {RecordKind::BodyComps, "BodyComps", "bc.dat"},
                          {RecordKind::Workouts, "Workouts", "wk.dat"},
                          {RecordKind::Members, "Members", "mem.dat"}};
    const char* tables[] = {"Members",     "Enrollments", "Profiles",      "Classes",  "Workouts",
                            "Evaluations", "Circuit",     "EvalBodyComps", "BodyComps"};
    std::map<std::string, long long> before;
    for (const char* t : tables)
        before[t] = Rows(t);
    ASSERT_GT(before["Workouts"], 0);
    ASSERT_GT(before["Evaluations"], 0);
    ASSERT_GT(before["BodyComps"], 0);

    CRecordBackup backup(*doc, prompts);
    for (const Kind& k : kinds) {
        prompts.passwords.push_back("secret");
        prompts.files.push_back(Back(k.file));
        facility.notices()->answer(Answer::Yes); // the archive warning
        EXPECT_EQ(backup.BackupKind(k.kind, CRecordBackup::archive), before[k.table]) << k.table;
        EXPECT_EQ(Rows(k.table), 0) << k.table;
    }
    for (const char* t : tables)
        EXPECT_EQ(Rows(t), 0) << t;

    CRecordRestore restore(*doc, prompts);
    for (auto k = std::rbegin(kinds); k != std::rend(kinds); ++k) {
        facility.notices()->answer(Answer::No); // all members
        if (k->kind == RecordKind::Members)
            facility.notices()->answer(Answer::No); // keep existing
        prompts.files.push_back(Back(k->file));
        EXPECT_EQ(restore.RestoreRecords(k->kind), before[k->table]) << k->table;
    }
    for (const char* t : tables)
        EXPECT_EQ(Rows(t), before[t]) << t;

    // A backup never replaces a file.
    prompts.files.push_back(Back("wk.dat"));
    EXPECT_EQ(backup.BackupKind(RecordKind::Workouts, CRecordBackup::backup), 0);
    EXPECT_EQ(facility.notices()->last(), CRecordBackup::MsgCannotCreate);
}

TEST_F(RecordBackup, AnArchiveWhoseRecordsCannotBeRemovedSaysSoAndLosesNothing) {
    const long long workouts = Rows("Workouts");
    CRecordBackup backup(*doc, prompts);
    prompts.passwords.push_back("secret");
    prompts.files.push_back(Back("wk.dat"));
    facility.notices()->answer(Answer::Yes);
    disk.FailCommit("members.mdb", 1);
    EXPECT_EQ(backup.BackupKind(RecordKind::Workouts, CRecordBackup::archive), 0);
    EXPECT_TRUE(disk.Tripped());
    disk.Heal();
    EXPECT_EQ(facility.notices()->last(),
              vantora::insert(CRecordBackup::MsgNotRemoved, {Back("wk.dat"), workouts, workouts}));
    EXPECT_EQ(Rows("Workouts"), workouts);
    std::ifstream file(Back("wk.dat"));
    long long lines = 0;
    for (std::string line; std::getline(file, line);)
        ++lines;
    EXPECT_EQ(lines, workouts);
}

TEST_F(RecordBackup, WrongKindOfFileIsRefusedAndRestoresNothing) {
    CRecordBackup backup(*doc, prompts);
    prompts.files.push_back(Back("wk.dat"));
    const int written = backup.BackupKind(RecordKind::Workouts, CRecordBackup::backup);
    ASSERT_GT(written, 0);
    EXPECT_EQ(facility.notices()->last(),
              "You have backed up " + std::to_string(written) + " record(s).");
    const long long members = Rows("Members");
    CRecordRestore restore(*doc, prompts);
    facility.notices()->answer(Answer::No);
    facility.notices()->answer(Answer::Yes);
    prompts.files.push_back(Back("wk.dat"));
    EXPECT_EQ(restore.RestoreRecords(RecordKind::Members), 0);
    EXPECT_EQ(facility.notices()->last(), CRecordRestore::MsgWrongFile);
    EXPECT_EQ(Rows("Members"), members);
}

TEST_F(RecordBackup, AStoreThatCannotBeOpenedIsOneMessage) {
    CRecordBackup backup(*doc, prompts);
    prompts.files.push_back(Back("wk.dat"));
    ASSERT_GT(backup.BackupKind(RecordKind::Workouts, CRecordBackup::backup), 0);
    ASSERT_TRUE(vantora::db::closeStore(db + "members.mdb"));
    for (const char* side : {"-wal", "-shm"})
        std::filesystem::remove(db + "members.mdb" + side);
    std::ofstream(db + "members.mdb", std::ios::trunc) << "not a store";
    CRecordRestore restore(*doc, prompts);
    facility.notices()->answer(Answer::No); // all members
    prompts.files.push_back(Back("wk.dat"));
    const std::size_t before = facility.notices()->count();
    EXPECT_EQ(restore.RestoreRecords(RecordKind::Workouts), 0);
    ASSERT_EQ(facility.notices()->count(), before + 2); // the question, then one error
    EXPECT_EQ(facility.notices()->last().rfind("Error: ", 0), 0u) << facility.notices()->last();
}

TEST_F(RecordBackup, MembersAreArchivedOnlyAfterEveryOtherKindInOrder) {
    CRecordBackup backup(*doc, prompts);
    const std::pair<const char*, const char*> steps[] = {
        {"DELETE FROM Evaluations",
         "All evaluation records must be archived before archiving members."},
        {"DELETE FROM BodyComps",
         "All body composition records must be archived before archiving members."},
        {"DELETE FROM Workouts", "All workout records must be archived before archiving members."}};
    for (const auto& [removeNext, message] : steps) {
        EXPECT_EQ(backup.BackupKind(RecordKind::Members, CRecordBackup::archive), 0);
        EXPECT_EQ(facility.notices()->last(), message);
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                   QStringLiteral("backup-test-exec"));
        c.setDatabaseName(QString::fromStdString(db + "members.mdb"));
        ASSERT_TRUE(c.open());
        QSqlQuery(c).exec(QString::fromLatin1(removeNext));
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("backup-test-exec"));
    }
    EXPECT_EQ(prompts.asked, 0); // no password asked before the checks passed
    EXPECT_GT(Rows("Members"), 0);
}

TEST_F(RecordBackup, DeleteAllForOneMemberThenForAllBehindThePassword) {
    const long member = Count("members.mdb", "SELECT MemberID FROM Workouts LIMIT 1");
    const long long all = Rows("Workouts");
    const long long his = Count("members.mdb", "SELECT count(*) FROM Workouts WHERE MemberID = " +
                                                   std::to_string(member));
    ASSERT_GT(all, his);
    CRecordDeletion deletion(*doc, prompts);
    // A wrong password, then Cancel: nothing goes.
    prompts.passwords = {"wrong"};
    facility.notices()->answer(Answer::Cancel);
    EXPECT_EQ(deletion.DeleteAllRecords(RecordKind::Workouts), 0);
    EXPECT_EQ(facility.notices()->last(), "Sorry, you have entered an incorrect password");
    EXPECT_EQ(Rows("Workouts"), all);

    prompts.passwords = {"secret"};
    prompts.members = {member};
    EXPECT_EQ(deletion.DeleteAllRecords(RecordKind::Workouts), his);
    EXPECT_EQ(facility.notices()->last(),
              "You have deleted " + std::to_string(his) + " workout record(s).");
    EXPECT_EQ(Rows("Workouts"), all - his);

    prompts.passwords = {"secret"};
    prompts.members = {member};
    EXPECT_EQ(deletion.DeleteAllRecords(RecordKind::Workouts), 0);
    EXPECT_EQ(facility.notices()->last(),
              "No workouts are recorded for Member ID " + std::to_string(member) + ".");

    const long long evaluations = Rows("Evaluations");
    prompts.passwords = {"secret"};
    prompts.members = {0L};
    EXPECT_EQ(deletion.DeleteAllRecords(RecordKind::Evaluations), evaluations);
    for (const char* t : {"Evaluations", "Circuit", "EvalBodyComps"})
        EXPECT_EQ(Rows(t), 0) << t;
    prompts.passwords = {"secret"};
    prompts.members = {0L};
    EXPECT_EQ(deletion.DeleteAllRecords(RecordKind::Evaluations), 0);
    EXPECT_EQ(facility.notices()->last(), "No evaluations have been recorded.");
    EXPECT_FALSE(CRecordDeletion::CheckDeleteMember(999999));
    EXPECT_EQ(facility.notices()->last(),
              "Sorry, there is no member in the database\nthat matches ID 999999.");
}

TEST_F(RecordBackup, CompactionIsRefusedWhileAnotherProgramHoldsAStoreAndDoneAlone) {
    const long long workouts = Rows("Workouts");
    CStoreCompaction compaction(*doc, nullptr);
    {
        // Another program keeps the center store open.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("backup-test-other"));
        other.setDatabaseName(QString::fromStdString(db + "center.mdb"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Center")) && q.next());
        EXPECT_FALSE(compaction.CompactStores());
        EXPECT_EQ(facility.notices()->last(),
                  vantora::insert(CStoreCompaction::MsgInUse, {db + "center.mdb"}));
        q = QSqlQuery();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("backup-test-other"));
    }
    EXPECT_FALSE(std::filesystem::exists(db + "members.old"));
    EXPECT_GT(Count("chkin.mdb", "SELECT count(*) FROM ChkIn"), 0);

    facility.notices()->answer(Answer::Ok);
    EXPECT_TRUE(compaction.CompactDatabase());
    EXPECT_EQ(facility.notices()->last(), CStoreCompaction::MsgDone);
    EXPECT_EQ(Rows("Workouts"), workouts);
    EXPECT_EQ(Count("chkin.mdb", "SELECT count(*) FROM ChkIn"), 0);
    for (const char* store : {"members", "center", "chkin", "reports"}) {
        const std::string old = db + store + ".old";
        ASSERT_TRUE(std::filesystem::exists(old)) << store;
        EXPECT_FALSE(std::filesystem::exists(old + "-wal")) << store;
    }
    // The previous copy is a whole store.
    QSqlDatabase c =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("backup-test-old"));
    c.setDatabaseName(QString::fromStdString(db + "members.old"));
    ASSERT_TRUE(c.open());
    QSqlQuery q(c);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Workouts")) && q.next());
    EXPECT_EQ(q.value(0).toLongLong(), workouts);
    q = QSqlQuery();
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("backup-test-old"));
}

} // namespace

TEST_F(RecordBackup, CompactionOfStoresOnAServerChangesNothingAndSaysWhy) {
    vantora::FacilityLocation server;
    server.setStores("postgresql://desk:secret@db.example/gym");
    vantora::FacilityLocation::install(server);
    CStoreCompaction compaction(*doc, nullptr);
    const bool compacted = compaction.CompactDatabase();
    vantora::FacilityLocation::uninstall();
    EXPECT_FALSE(compacted);
    EXPECT_EQ(facility.notices()->texts(),
              std::vector<std::string>{vantora::insert(CStoreCompaction::MsgOnServer,
                                                       {"postgresql://desk@db.example/gym"})});
    EXPECT_FALSE(std::filesystem::exists(db + "members.old"));
}
