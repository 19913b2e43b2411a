/*
 * Sends requests and replies through EncodeFrame, FrameReader and the decoders and checks that
 * they come out unchanged, then hands DecodeReply payloads it must refuse. PayloadOf links the two
 * halves: it strips the length from a frame, so that a test can decode the rest or cut it up by
 * hand. The last tests work on FrameReader itself, with bytes that arrive singly and with a length
 * too large to accept.
 */
#include <QtTest>

#include <string>

#include "helper_protocol.h"

using namespace suite::fs;

Q_DECLARE_METATYPE(std::string)

namespace {

/// The payload of `frame`, its length taken off.
std::string PayloadOf(const std::string& frame)
{
    FrameReader frames;
    frames.Add(frame);
    return frames.Next().value_or("");
}

// The last number needs 64 bits and a sign, so a field cut to 32 bits on the way would not compare
// equal.
const suite::document::FileStamp kStamp{true, 2049, 1234567, 56, -1700000000123456789};

}  // namespace

/// The protocol between the programs and solventsuite-fs-helper: every
/// request and reply comes back as it was sent, and bytes that are not a
/// frame of this version are an error, never a guess.
class TestHelperProtocol : public QObject {
    Q_OBJECT

private slots:
    void requestsComeBack()
    {
        // The length 4 keeps the zero byte inside the text; without it the string would end after
        // "a".
        const WriteFileRequest write{"/home/ü/a.phimix", std::string("a\0b\n", 4), true, kStamp};
        // std::get throws if another kind of request comes back, so the kind is checked along with
        // the fields.
        const auto back = std::get<WriteFileRequest>(DecodeRequest(PayloadOf(EncodeFrame(Request(write)))));
        QCOMPARE(back.path, write.path);
        QCOMPARE(back.bytes, write.bytes);
        QVERIFY(back.checkStamp);
        QVERIFY(back.expected == kStamp);
        const ReadFileRequest read{"/data/d.csv", ReadFileRequest::Kind::MeasuredData};
        const auto readBack = std::get<ReadFileRequest>(DecodeRequest(PayloadOf(EncodeFrame(Request(read)))));
        QCOMPARE(readBack.path, read.path);
        QVERIFY(readBack.kind == ReadFileRequest::Kind::MeasuredData);
    }

    void repliesComeBack()
    {
        const EntriesReply entries{{{true, "sub"}, {false, "r_1.txt"}, {false, ""}}};
        const auto back = std::get<EntriesReply>(DecodeReply(PayloadOf(EncodeFrame(Reply(entries)))));
        QCOMPARE(back.entries.size(), std::size_t(3));
        QVERIFY(back.entries[0].folder && back.entries[0].name == "sub");
        QVERIFY(!back.entries[1].folder && back.entries[1].name == "r_1.txt");
        const WriteReply write{WriteReply::Outcome::WriteFailed, 28, kStamp};
        const auto writeBack = std::get<WriteReply>(DecodeReply(PayloadOf(EncodeFrame(Reply(write)))));
        QVERIFY(writeBack.outcome == WriteReply::Outcome::WriteFailed);
        QCOMPARE(writeBack.errorNumber, 28);
        QVERIFY(writeBack.stamp == kStamp);
    }

    void notFrames_data()
    {
        QTest::addColumn<std::string>("payload");
        const std::string probe = PayloadOf(EncodeFrame(Reply(ProbeReply{true})));  // version, kind 0, true
        QTest::newRow("empty") << std::string();
        QTest::newRow("another version") << std::string("\x02") + probe.substr(1);
        QTest::newRow("an unknown kind") << std::string("\x01\x05\x01", 3);
        QTest::newRow("a truth value of 2") << std::string("\x01\x00\x02", 3);
        QTest::newRow("a byte left over") << probe + "x";
        QTest::newRow("cut short") << probe.substr(0, 2);
        // Three leading bytes and the 33 bytes of a real stamp come first, so the string length,
        // with nothing after it, is all that is wrong.
        QTest::newRow("a string longer than the frame")
            << std::string("\x01\x03\x01", 3) + PayloadOf(EncodeFrame(Reply(ReadReply{true, kStamp, "abc"}))).substr(3, 33) +
                   std::string("\xff\xff\xff\x00", 4);
        // Outcome 9 is followed by 4 bytes of error number and 33 of stamp, so the payload has its
        // full length and the outcome alone is at fault.
        QTest::newRow("an outcome past the last")
            << std::string("\x01\x04\x09", 3) + std::string(4, '\0') + std::string(33, '\0');
        QTest::newRow("entries counted past the frame") << std::string("\x01\x01\xff\xff\xff\xff\x00", 7);
    }

    void notFrames()
    {
        QFETCH(std::string, payload);
        QVERIFY_THROWS_EXCEPTION(ProtocolError, DecodeReply(payload));
    }

    void framesSplitAnywhere()
    {
        const std::string stream = EncodeFrame(Reply(EntriesReply{{{false, "a"}}})) + EncodeFrame(Reply(ListEndReply{true}));
        FrameReader frames;
        int decoded = 0;
        for (char byte : stream) {
            // One byte at a time puts a split at every possible place, within the length as well
            // as the payload.
            frames.Add(std::string_view(&byte, 1));
            while (const auto payload = frames.Next()) {
                DecodeReply(*payload);
                ++decoded;
            }
        }
        QCOMPARE(decoded, 2);
        QVERIFY(frames.Empty());
    }

    void oversizedFrameRefused()
    {
        FrameReader frames;
        // Four bytes of 0xff read as 4294967295 in either byte order. Next has to throw on the
        // length alone, not wait for a payload that never comes.
        frames.Add(std::string("\xff\xff\xff\xff", 4));
        QVERIFY_THROWS_EXCEPTION(ProtocolError, frames.Next());
    }
};

QTEST_GUILESS_MAIN(TestHelperProtocol)
#include "test_helper_protocol.moc"
