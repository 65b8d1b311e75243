#include "demo/SampleVocabulary.h"

#include <array>
#include <vector>

namespace tallyview::demo {
namespace {

using namespace std::string_view_literals;

constexpr std::array englishActions{
    "Fix "sv,
    "Refactor "sv,
    "Speed up "sv,
    "Add tests for "sv,
    "Investigate "sv,
    "Simplify "sv,
    "Document "sv,
    "Review "sv,
    "Rewrite "sv,
    "Migrate "sv,
    "Clean up "sv,
    "Reproduce the crash in "sv,
    "Extract "sv,
    "Harden "sv,
    "Profile "sv,
    "Add logging to "sv,
    "Roll back "sv,
    "Translate "sv,
    "Find dead code in "sv,
    "Find the regression in "sv,
    "Make configurable: "sv,
    "Split up "sv,
    "Deduplicate "sv,
    "Prototype "sv,
};

constexpr std::array englishSubjects{
    "the retry loop of the uploader"sv,
    "the CSV importer"sv,
    "pagination in the order list"sv,
    "the login form validation"sv,
    "the search index rebuild"sv,
    "the nightly backup job"sv,
    "image thumbnails in the gallery"sv,
    "the rate limiter"sv,
    "the settings migration"sv,
    "the websocket reconnect logic"sv,
    "the invoice PDF export"sv,
    "date parsing in the report filter"sv,
    "the cache invalidation rules"sv,
    "the command-line argument parser"sv,
    "keyboard navigation in the tree"sv,
    "the dark theme colours"sv,
    "the flaky integration tests"sv,
    "the container build"sv,
    "connection pooling"sv,
    "the permission checks of shared folders"sv,
    "the audit log"sv,
    "the currency rounding"sv,
    "the onboarding wizard"sv,
    "the map tile loader"sv,
    "the background sync queue"sv,
    "the e-mail templates"sv,
    "the feature flags"sv,
    "the tokenizer of the query language"sv,
    "the drag and drop of cards"sv,
    "the release notes generator"sv,
    "the schema of the events table"sv,
    "error messages of the API client"sv,
};

constexpr std::array englishAddenda{
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    " on slow networks"sv,
    " for files over 2 GB"sv,
    " when the clock jumps"sv,
    " before the 3.4 release"sv,
    " without touching the public API"sv,
    " after a cold start"sv,
    " in the staging environment"sv,
    " (follow-up)"sv,
    " and update the README"sv,
    " under memory pressure"sv,
    " so that it works offline"sv,
};

constexpr std::array englishOpenings{
    "Users report that this fails about once a day since the last deployment."sv,
    "The current code does far too much in one function."sv,
    "Please look at the failing job first and tell me what you find."sv,
    "CI is red on main because of this."sv,
    "Start from the branch I pushed yesterday."sv,
    "We agreed on the approach in the design document, section 4."sv,
    "There is a small reproduction in tests/fixtures/case_17."sv,
    "This is the second half of the work from last week."sv,
    "The numbers on the dashboard do not add up."sv,
    "I get a stack trace whenever the list is empty."sv,
};

constexpr std::array englishSentences{
    "Keep the public interface as it is."sv,
    "Write a regression test before you change anything."sv,
    "It must not take longer than 200 ms for ten thousand rows."sv,
    "Do not add new dependencies."sv,
    "Explain the trade-offs in the pull request."sv,
    "If the old format turns up, convert it silently."sv,
    "The log says \"connection reset by peer\" right before it happens."sv,
    "Run the whole test suite when you are done."sv,
    "Split it into small commits."sv,
    "Ask me when something in the data looks wrong."sv,
    "Benchmarks are in bench/results.md."sv,
    "I think the cause is a missing lock, but check that."sv,
    "Update the changelog too."sv,
    "The customer waits for a fix by Friday."sv,
};

constexpr std::array chineseActions{
    "修复"sv, "重构"sv,     "优化"sv, "排查"sv, "补充测试："sv, "梳理"sv, "迁移"sv,       "简化"sv,
    "调研"sv, "评审"sv,     "实现"sv, "完善"sv, "升级"sv,       "拆分"sv, "编写文档："sv, "定位"sv,
    "回滚"sv, "重新设计"sv, "支持"sv, "清理"sv, "统一"sv,       "加固"sv, "验证"sv,       "分析"sv,
};

constexpr std::array chineseSubjects{
    "登录页面的表单校验"sv,
    "订单列表分页"sv,
    "导出报表的日期筛选"sv,
    "消息推送的重试逻辑"sv,
    "图片上传组件"sv,
    "用户权限检查"sv,
    "搜索索引的重建流程"sv,
    "缓存失效策略"sv,
    "支付回调的幂等处理"sv,
    "深色模式下的骨架屏"sv,
    "夜间备份任务"sv,
    "多语言文案"sv,
    "接口超时与熔断"sv,
    "数据库连接池配置"sv,
    "文件解析器的内存占用"sv,
    "侧边栏的拖拽排序"sv,
    "命令行参数解析"sv,
    "发票金额的四舍五入"sv,
    "定时任务的时区问题"sv,
    "单元测试偶发失败"sv,
    "容器镜像构建"sv,
    "审计日志"sv,
    "邮件模板"sv,
    "首页加载速度"sv,
    "离线同步队列"sv,
    "地图瓦片加载"sv,
    "键盘快捷键"sv,
    "配置文件的向后兼容"sv,
    "门店直播间的弹幕"sv,
    "复制粘贴时的格式丢失"sv,
    "长列表滚动卡顿"sv,
    "短信验证码的频率限制"sv,
};

constexpr std::array chineseAddenda{
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    "，并补充单元测试"sv,
    "（第二期）"sv,
    "，兼容旧版本数据"sv,
    "，不改动公共接口"sv,
    "并更新文档"sv,
    "，弱网环境"sv,
    "，3.4 版本发布前完成"sv,
    "，先给出方案"sv,
    "在预发环境的表现"sv,
    " - 跟进"sv,
    "，降低 CPU 占用"sv,
};

constexpr std::array chineseOpenings{
    "线上每天大约出现一次，上次发布之后开始的。"sv,
    "先看一下失败的任务日志，再告诉我结论。"sv,
    "这个函数现在做的事情太多了，需要拆开。"sv,
    "主分支的 CI 因为这个问题一直是红的。"sv,
    "请从我昨天推送的分支继续。"sv,
    "方案已经在设计文档第 4 节里确认过了。"sv,
    "复现步骤放在 tests/fixtures/case_17。"sv,
    "这是上周工作的后半部分。"sv,
    "看板上的数字对不上，帮我核对一下。"sv,
    "列表为空的时候会直接抛异常。"sv,
};

constexpr std::array chineseSentences{
    "对外接口保持不变。"sv,
    "修改之前先写一个能失败的测试。"sv,
    "一万行数据的处理时间不要超过 200 毫秒。"sv,
    "不要引入新的依赖。"sv,
    "在合并请求里说明取舍。"sv,
    "遇到旧格式时静默转换即可。"sv,
    "日志里在出错之前会有“连接被重置”。"sv,
    "完成后跑一遍全部测试。"sv,
    "提交尽量拆小一点。"sv,
    "如果发现数据有问题，先来问我。"sv,
    "我怀疑是少了一把锁，但需要你确认。"sv,
    "顺便更新一下变更记录。"sv,
    "客户希望周五之前修好。"sv,
    "基准测试结果在 bench/results.md。"sv,
};

constexpr std::array projects{
    SampleProject{"/home/mira/src/lantern-web", 22, false},
    SampleProject{"/home/mira/src/atlas-api", 16, false},
    SampleProject{"/home/mira/工作/订单中心", 12, true},
    SampleProject{"/home/mira/src/PaperKite", 9, true},
    SampleProject{"/home/mira/src/harbor-cli", 8, false},
    SampleProject{"/home/mira/工作/数据看板", 7, true},
    SampleProject{"/home/mira/src/riverstone", 6, true},
    SampleProject{"/home/mira/src/tide_tables", 5, false},
    SampleProject{"/home/mira/src/QuillNotes", 4, true},
    SampleProject{"/home/mira/src/moss-mobile", 3, true},
    SampleProject{"/srv/checkouts/infra playbooks", 3, false},
    SampleProject{"/home/mira/个人博客", 2, true},
    SampleProject{"/home/mira/src/font-tools/", 1, false},
    SampleProject{"", 1, false},
    SampleProject{std::nullopt, 1, true},
};

std::string repeated(std::string_view text, std::size_t count) {
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

} // namespace

const Phrases &englishPhrases() {
    static constexpr Phrases phrases{englishActions,  englishSubjects,  englishAddenda,
                                     englishOpenings, englishSentences, " "};
    return phrases;
}

const Phrases &chinesePhrases() {
    static constexpr Phrases phrases{chineseActions,  chineseSubjects,  chineseAddenda,
                                     chineseOpenings, chineseSentences, ""};
    return phrases;
}

std::span<const SampleProject> sampleProjects() { return projects; }

std::span<const TrickyText> trickyTexts() {
    static const std::vector<TrickyText> texts{
        {"轮换密钥 api_key: abcdefgh12345678", "旧的写在 .env 里：password=hunter2hunter2"},
        {"Remove sk-demo0123456789abcdefgh from the sample configuration",
         "It was committed by accident: {\"access_token\": \"ABCDEFGH-987654321\"}"},
        {"Why is eyJhbGciOiJub25lIn0.eyJzdWIiOiJzYW1wbGUifQ.c2lnbmF0dXJlLXNhbXBsZQ rejected?",
         "Authorization = abcdefghijklmnop, then refresh-token:\n'0123456789abcdef'"},
        {"联系 13812345678 确认短信模板", "备用号码 15900001111 和 18600002222，白天打。"},
        {"<b>Bold</b> &amp; <i>italic</i> show as tags in the release notes",
         "A title like <img src=\"https://example.invalid/x.png\"> must never load anything."},
        {"<a href=\"orvik://threads/1\">点击这里</a>", "<h1>标题</h1><br/>&lt;script&gt;"},
        {repeated("把所有服务的配置读取统一到一个模块里并且保持向后兼容，", 185),
         repeated("说明：先读环境变量，再读配置文件，最后使用默认值。", 200)},
        {repeated("Consolidate the configuration of every service into one module; ", 80),
         repeated("Every service reads the environment first, then its file. ", 90)},
        {"Rename " + repeated("averyveryverylongidentifier_", 40), std::nullopt},
        {"🚀 发布 2.0 🎉 👩‍💻👨‍👩‍👧‍👦 🏳️‍🌈 🇺🇳",
         "👍🏽 一切正常 ✅✅✅"},
        {"إصلاح نموذج تسجيل الدخول", "يفشل التحقق عندما يكون الحقل فارغا."},
        {"תיקון ייצוא הקבצים (CSV) בגרסה 2.0", "הקובץ ריק כאשר אין שורות."},
        {"Show \u202Etxt.exe\u202C and \u2067שם\u2069 as they are stored",
         "Bidirectional controls."},
        {std::nullopt, std::nullopt},
        {" \n\t ", "   "},
        {"", "A thread whose title was never written."},
        {"\n  First line\r\nsecond line\tand a tab  \n", "  前后有空白  \n\n第二段\n"},
        {"Re\u0301sume\u0301 upload: n\u0303 and ﬁ, Ｆｕｌｌ－ｗｉｄｔｈ",
         "Z\u0335\u0323a\u0337\u0321l\u0334g\u0327o\u0338"},
        {"直骨门复：检查字形回退", "直 骨 门 复 角 次 刃 今 令"},
        {"'; DROP TABLE threads; -- \"quoted\" `code` %s %1 100%25",
         "C:\\temp\\new\\u0041 ${HOME} $(id)"},
        {"日本語のタイトルと 한국어 제목", "ไทย हिन्दी Ελληνικά"},
        {"zero\u200Bwidth\u200D joiner\uFEFF and\u00A0no-break\u2028line separator", ""},
    };
    return texts;
}

} // namespace tallyview::demo
