<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi_IN">
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>फ़ाइल (&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>बाहर निकलें (&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>सहायता (&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>ऑनलाइन सहायता (&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Visit Us Online</source>
        <translation>हमारी वेबसाइट पर आएँ (&amp;V)</translation>
    </message>
    <message>
        <source>Check for Software &amp;Update</source>
        <translation>अद्यतन की जाँच करें (&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About Software</source>
        <translation>सॉफ़्टवेयर के बारे में (&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Donate</source>
        <translation>दान करें (&amp;D)</translation>
    </message>
    <message>
        <source>The Most Popular Online Dunmere Discussion Forum. Click Here To Visit %1 Now.</source>
        <translation>सबसे लोकप्रिय ऑनलाइन डनमियर चर्चा मंच। अभी पधारने के लिए यहाँ क्लिक करें:
%1</translation>
    </message>
    <message>
        <source>Kelvarin is a Vedic Oracle based on the religious book &apos;Ram Charit Manas&apos; by poet %1.</source>
        <translation>Kelvarin कवि %1 रचित धर्मग्रंथ &apos;रामचरितमानस&apos; पर आधारित एक वैदिक प्रश्नावली है।</translation>
    </message>
    <message>
        <source>Goswami Tulsidas</source>
        <translation>गोस्वामी तुलसीदास</translation>
    </message>
    <message>
        <source>You can use this oracle as a guide to solve your problems and find a solution.</source>
        <translation>अपनी समस्याओं का समाधान पाने में आप इस प्रश्नावली को मार्गदर्शक बना सकते हैं।</translation>
    </message>
    <message>
        <source>Chaupai in Hindi and English with Translation.</source>
        <translation>हिंदी में चौपाई, अंग्रेज़ी अर्थ सहित।</translation>
    </message>
    <message>
        <source>Verse card</source>
        <translation>चौपाई का चित्र</translation>
    </message>
    <message>
        <source>Your Query</source>
        <translation>आपका प्रश्न</translation>
    </message>
    <message>
        <source>Result of Your Query</source>
        <translation>आपके प्रश्न का फल</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>संदर्भ</translation>
    </message>
    <message>
        <source>Your Question Will Be Here</source>
        <translation>आपका प्रश्न यहाँ दिखेगा</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>वापस (&amp;B)</translation>
    </message>
    <message>
        <source>Home Business Opportunity. Start your own Internet business and make money online. Get this software fully branded for your website. Click here for more details.</source>
        <translation>घर बैठे व्यापार का अवसर। अपना इंटरनेट व्यापार शुरू करें और ऑनलाइन कमाई करें। इस सॉफ़्टवेयर को पूरी तरह अपनी वेबसाइट के नाम से पाएँ। अधिक जानकारी के लिए यहाँ क्लिक करें।</translation>
    </message>
    <message>
        <source>Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site&apos;s name &amp;  link here. See &quot;Help&quot; for details. Click Here for more info on co-branding.</source>
        <translation>अपनी साइट के लिए इस सॉफ़्टवेयर पर अपना नाम लगवाएँ। पाठकों का जुड़ाव और साइट पर आवाजाही बढ़ाएँ। अपनी साइट का नाम व लिंक यहाँ लगाएँ। विवरण &quot;सहायता&quot; में देखें। अधिक जानकारी के लिए यहाँ क्लिक करें।</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>हाँ (&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>नहीं (&amp;N)</translation>
    </message>
</context>
<context>
    <name>Oracle</name>
    <message>
        <source>You will have good results in the task you take up.</source>
        <translation>आप जो कार्य हाथ में लेंगे, उसमें आपको अच्छा फल मिलेगा।</translation>
    </message>
    <message>
        <source>You are worried about your welfare. Go ahead and do not worry.</source>
        <translation>आप अपने कल्याण को लेकर चिंतित हैं। निश्चिंत होकर आगे बढ़ें।</translation>
    </message>
    <message>
        <source>You will not achieve success in your work. You may have to face failure.</source>
        <translation>आपको अपने कार्य में सफलता नहीं मिलेगी। असफलता का सामना करना पड़ सकता है।</translation>
    </message>
    <message>
        <source>The result will be excellent. You will achieve great success.</source>
        <translation>परिणाम उत्तम होगा। आपको बड़ी सफलता मिलेगी।</translation>
    </message>
    <message>
        <source>Result will be fruitful.</source>
        <translation>परिणाम फलदायी होगा।</translation>
    </message>
    <message>
        <source>This is not a good sign. Think before you take a step.</source>
        <translation>यह शुभ संकेत नहीं है। कोई भी कदम उठाने से पहले सोच लें।</translation>
    </message>
    <message>
        <source>The result will be auspicious.</source>
        <translation>परिणाम शुभ होगा।</translation>
    </message>
    <message>
        <source>There is some doubt in completion of this task. Have faith in God and everything will be fine.</source>
        <translation>इस कार्य के पूरा होने में कुछ संदेह है। प्रभु पर विश्वास रखें, सब मंगल होगा।</translation>
    </message>
    <message>
        <source>In Sita&apos;s worship of Gauri (Balakanda: 235.4.a)</source>
        <translation>सीता जी के गौरी-पूजन में (बालकाण्ड, दोहा 235, चौपाई 4 क)</translation>
    </message>
    <message>
        <source>When Hanuman enters Lanka (Sundarakanda: 4.1.a)</source>
        <translation>हनुमान जी के लंका-प्रवेश के समय (सुन्दरकाण्ड, दोहा 4, चौपाई 1 क)</translation>
    </message>
    <message>
        <source>In communion (Satsangavarna) (Balakanda: 6.3.b)</source>
        <translation>सत्संग-वर्णन में (बालकाण्ड, दोहा 6, चौपाई 3 ख)</translation>
    </message>
    <message>
        <source>The holy company of the saints (Balakanda 1.4.a)</source>
        <translation>संतों का पावन समाज (बालकाण्ड, दोहा 1, चौपाई 4 क)</translation>
    </message>
    <message>
        <source>This alludes to Hanuman&apos;s entry into Lanka (Sundarakanda: 4.1.a)</source>
        <translation>यह हनुमान जी के लंका-प्रवेश का प्रसंग है (सुन्दरकाण्ड, दोहा 4, चौपाई 1 क)</translation>
    </message>
    <message>
        <source>Mandodari bewailing the death of Ravana (Lankakanda: 103.4.a)</source>
        <translation>रावण की मृत्यु पर मन्दोदरी का विलाप (लंकाकाण्ड, दोहा 103, चौपाई 4 क)</translation>
    </message>
    <message>
        <source>Guru &apos;s blessing of Rama and Lakshamana (Balakanda: 236.2.b)</source>
        <translation>गुरु द्वारा श्रीराम-लक्ष्मण को आशीर्वाद (बालकाण्ड, दोहा 236, चौपाई 2 ख)</translation>
    </message>
    <message>
        <source>In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)</source>
        <translation>शिव-पार्वती संवाद में (बालकाण्ड, दोहा 51, चौपाई 4 क)</translation>
    </message>
</context>
<context>
    <name>ReferralPlaceholder</name>
    <message>
        <source>Your Name</source>
        <translation>आपका नाम</translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation>आपका ई-मेल पता</translation>
    </message>
    <message>
        <source>Your Message</source>
        <translation>आपका संदेश</translation>
    </message>
    <message>
        <source>Friend&apos;s Name</source>
        <translation>मित्र का नाम</translation>
    </message>
    <message>
        <source>Friend&apos;s Email Address</source>
        <translation>मित्र का ई-मेल पता</translation>
    </message>
</context>
<context>
    <name>ReferralRequest</name>
    <message>
        <source>Please Enter Your Name</source>
        <translation>कृपया अपना नाम लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Email</source>
        <translation>कृपया अपना ई-मेल पता लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Message</source>
        <translation>कृपया अपना संदेश लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Friend&apos;s Name</source>
        <translation>कृपया अपने मित्र का नाम लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Friend&apos;s Email</source>
        <translation>कृपया अपने मित्र का ई-मेल पता लिखें</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Application is already running</source>
        <translation>QZ Kelvarin पहले से चल रहा है</translation>
    </message>
</context>
<context>
    <name>SymbolGrid</name>
    <message>
        <source>vowel sign aa</source>
        <translation>आ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign i</source>
        <translation>इ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign ii</source>
        <translation>ई की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign u</source>
        <translation>उ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign uu</source>
        <translation>ऊ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign e</source>
        <translation>ए की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign ai</source>
        <translation>ऐ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign o</source>
        <translation>ओ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign au</source>
        <translation>औ की मात्रा</translation>
    </message>
    <message>
        <source>anusvara</source>
        <translation>अनुस्वार</translation>
    </message>
    <message>
        <source>candrabindu</source>
        <translation>चंद्रबिंदु</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>चिह्न</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>प्रतीक</translation>
    </message>
    <message>
        <source>%1, row %2, column %3</source>
        <translation>%1, पंक्ति %2, स्तंभ %3</translation>
    </message>
</context>
<context>
    <name>UpdateReminder</name>
    <message>
        <source>There maybe an update to this software available
Do you want to check for an update?</source>
        <translation>इस सॉफ़्टवेयर का नया संस्करण उपलब्ध हो सकता है
क्या आप अद्यतन की जाँच करना चाहेंगे?</translation>
    </message>
</context>
</TS>
